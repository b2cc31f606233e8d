#pragma once
// The owner of the add-report popup: told the row chosen (0 查报告, 1 拍报告, 2 录报告) or
// -1 for the close button. Does nothing unless overridden.
class CustomAddReportDelegate {
public:
    virtual ~CustomAddReportDelegate() = default;
    virtual void hideReportView(int index) { (void)index; }
};
