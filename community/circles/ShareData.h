#pragma once
// The community session of the signed-in member: the community user id and nickname the
// community server gave the account's member number, and the face list of the pickers.
// Both texts are unknown until the community server has been asked in this process. A
// sign-out, or another member number under the account, puts the session back to the
// signed-out values (id "0", nickname ""), so that the next member never acts as the
// previous one; a sign-in reply for a member number that is no longer the account's is
// dropped (storeSignIn).
#include <optional>
#include <string>
#include <vector>

class ShareData {
public:
    static ShareData& sharedData();

    // The community user id: unset before the first community sign-in, "0" while signed out.
    const std::optional<std::string>& userId();
    // Stores an id the caller got for the account's current member number.
    void setUserId(std::optional<std::string> v);
    // The community nickname; "" while signed out.
    const std::optional<std::string>& isSetName();
    void setIsSetName(std::optional<std::string> v);
    // Whether the id is one the server gave the account now signed in.
    bool isSignedIn();
    // The id as requests send it: "" when there is none yet.
    std::string userIdText() { return userId().value_or(""); }

    // Keeps a community sign-in made for that member number; false (nothing kept) when the
    // account's member number is another one by now.
    bool storeSignIn(const std::optional<std::string>& member, std::string userId, std::string nickName);

    // The 75 faces of the pickers, once any picker has been made.
    const std::vector<std::string>& emojiArray() const { return emojiArray_; }
    void setEmojiArray(std::vector<std::string> v) { emojiArray_ = std::move(v); }

    // The signed-out values: id "0", nickname "", not signed in.
    void reset();
    static void resetForTesting();

private:
    ShareData() = default;
    // A session kept for another member number than the account's is reset.
    void followAccount();

    std::optional<std::string> userId_, isSetName_;
    std::optional<std::string> member_;  // the member number the session belongs to
    bool signedIn_ = false;
    std::vector<std::string> emojiArray_;
};
