// The personal information the instant messaging takes over: the name and the photo.
#include "chat/IMGlobalInfo.h"
#include "tests/account/PersonalInformationFixture.h"

using namespace accounttest;
using namespace pf::test;

// Names the prompt refuses itself are told by toast and send no request, while a name the service
// refuses closes the prompt. In both cases the stored name stays as it was.
TEST_F(PersonalInformationTest, NamesAreCheckedInThePromptAndAFailedSaveKeepsTheOldName) {
    signIn();
    auto screen = open();
    // Lengths 1 and 17 fall just outside the 2 to 16 allowed. "1a" and "ab c" fail on their
    // characters: "a1" is accepted further down, so a digit is refused in first place, not in
    // general.
    for (const char* refused : {"a", "1a", "ab c", "abcdefghijklmnopq"}) {
        typeName(*screen, refused);
        ASSERT_TRUE(tap(*button("确定")));
        EXPECT_NE(screen->popview(), nullptr) << refused << ": the prompt stays";
    }
    EXPECT_EQ(toastTexts(), (std::vector<std::string>{"用户名长度不能少于2位", "昵称只能由中文、字母或数字组成",
                                                      "昵称只能由中文、字母或数字组成", "用户名长度不能超过16位"}));
    EXPECT_TRUE(requestsFor("UpdateConsultorBaseInfo").empty());
    advance(3);  // the toasts fade
    render("personal-information-name-prompt");

    // This refusal comes from the service, after the request went out with the new name. Unlike a
    // local refusal it closes the prompt, so trying again means opening it anew.
    reply("UpdateConsultorBaseInfo", status(-1, "昵称已被使用"));
    typeName(*screen, "李娜");
    ASSERT_NE(screen->popview(), nullptr);
    ASSERT_TRUE(tap(*button("确定")));
    EXPECT_EQ(sent("UpdateConsultorBaseInfo", "XM"), "李娜");
    EXPECT_EQ(lastToast(), "昵称已被使用");
    EXPECT_EQ(screen->popview(), nullptr);
    EXPECT_EQ(stored("XM"), "张伟");
    EXPECT_EQ(screen->topView()->userNameBtn()->currentTitle(), "张伟");

    // Status 0 lets the name through to three places that must agree: the stored details, the
    // button on the screen and the chat's identity.
    reply("UpdateConsultorBaseInfo", status(0, "修改成功"));
    typeName(*screen, "a1");
    ASSERT_TRUE(tap(*button("确定")));
    EXPECT_EQ(lastToast(), "修改成功");
    EXPECT_EQ(stored("XM"), "a1");
    EXPECT_EQ(screen->topView()->userNameBtn()->currentTitle(), "a1");
    EXPECT_EQ(IMGlobalInfo::sharedLoginInfo().userName(), "a1");

    // The text would pass the checks, seven letters, so it is the cancel button alone that keeps
    // "a1".
    typeName(*screen, "ignored");
    ASSERT_NE(screen->popview(), nullptr);
    ASSERT_TRUE(tap(*button("取消")));
    EXPECT_EQ(screen->popview(), nullptr);
    EXPECT_EQ(stored("XM"), "a1");
}

// Follows a photo from the choice of source through the picker to the upload, then checks that the
// address in the reply reaches both the stored details and the chat.
TEST_F(PersonalInformationTest, APickedPhotoIsUploadedAndItsAddressStored) {
    signIn();
    reply("UploadPersonPhoto", status(0, "上传成功", "http://img.example.cn/p/HY1.jpg"));
    auto screen = open();
    // Without a camera the first choice has to end in a notice, and confirming that notice brings
    // up the photo library instead.
    pf::CameraAccess::setHasCamera(false);
    ASSERT_TRUE(tap(*screen->topView()->userHeadImageButton()));
    drain();
    EXPECT_EQ(dialogButtonTitles(), (std::vector<std::string>{"拍照", "从相册获取", "取消"}));
    ASSERT_TRUE(tapDialogButton("拍照"));
    EXPECT_EQ(dialogTitle(), "温馨提示");
    EXPECT_EQ(dialogMessage(), "您的设备没有相机");
    tapDialogButton("确定");
    auto* picker = dynamic_cast<pf::ImagePickerController*>(presentedController(window()));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->sourceType(), pf::ImagePickerSourceType::PhotoLibrary);
    ASSERT_TRUE(picker->pick(pf::Image::imageNamed("userImageDefault.png")));
    drain();
    EXPECT_EQ(presentedController(window()), nullptr);

    // The picture travels as base64 text in the request, so it is decoded back to an image before
    // its width can be checked.
    const std::string photo = sent("UploadPersonPhoto", "photo");
    auto jpeg = pf::Crypto::base64Decode(photo);
    ASSERT_TRUE(jpeg);
    auto uploaded = pf::Image::imageWithData(*jpeg);
    ASSERT_TRUE(uploaded);
    EXPECT_EQ(uploaded->size().width, 320) << "drawn at the screen's width";
    // A whole picture at full quality is far beyond 8192 characters: encoded again, smaller.
    EXPECT_EQ(sent("UploadPersonPhoto", "HYLX"), "1");
    // The bound is 16384 characters, about 12 KB of JPEG. It is twice the mark that triggers the
    // second encoding, so that encoding may still end somewhat above 8192.
    EXPECT_LE(photo.size(), 8192u * 2);
    EXPECT_EQ(IMGlobalInfo::sharedLoginInfo().userIcon(), "http://img.example.cn/p/HY1.jpg");
    EXPECT_EQ(sent("UploadPersonPhoto", "FileExtName"), "JPG");
    EXPECT_EQ(stored("ZPURL"), "http://img.example.cn/p/HY1.jpg");
    EXPECT_EQ(requestsFor("UpdateConsultorBaseInfo").size(), 1u) << "the details are saved after the photo";
}
