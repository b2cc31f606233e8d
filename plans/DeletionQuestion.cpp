/*
 * Shows a tagged alert with two buttons; onConfirm moves into the confirming one, and cancelling
 * runs no handler.
 */
#include "plans/DeletionQuestion.h"

#include "platform/ui/AlertView.h"

namespace plans_dialogs {

void askDeletion(int tag, std::function<void()> onConfirm) {
    auto alert = pf::AlertView::create("提 示", "你确定要删除当前选择的闹钟？", nullptr, std::nullopt);
    alert->addCancelButton("取消");
    alert->addButton("确定", std::move(onConfirm));
    alert->setTag(tag);
    alert->show();
}

}  // namespace plans_dialogs
