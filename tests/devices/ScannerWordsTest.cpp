// The scanner as the member reads it: under the reader, the way to type the SN instead.
#include <gtest/gtest.h>

#include "devices/EquipmentModel.h"
#include "devices/QDEquipmentViewController.h"
#include "devices/ScanInputVC.h"
#include "devices/ScanQRCodesVC.h"
#include "platform/sdk/CameraAccess.h"
#include "tests/support/ScreenTest.h"

namespace {

using namespace pf::test;

class ScannerWordsTest : public ScreenTest {};

TEST_F(ScannerWordsTest, AnSNThatWillNotScanCanBeTyped) {
    pf::CameraAccess::setStatus(pf::CameraAuthorization::Authorized);
    auto scanner = std::make_shared<ScanQRCodesVC>();
    scanner->setEModel(EquipmentModel::catalogue()[0]);
    showOver(std::make_shared<QDEquipmentViewController>(), scanner, true);
    ASSERT_TRUE(tapButton("扫描不到？手动输入SN"));
    drain();
    EXPECT_NE(dynamic_cast<ScanInputVC*>(visibleController(window())), nullptr);
}

}  // namespace
