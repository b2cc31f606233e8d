#pragma once
// The question the plan screens ask before deleting a plan or a clock: "提 示",
// "你确定要删除当前选择的闹钟？" with "取消" and "确定"; only "确定" runs the deletion. The
// alert carries the asking screen's tag.
#include <functional>

namespace plans_dialogs {

void askDeletion(int tag, std::function<void()> onConfirm);

}  // namespace plans_dialogs
