#pragma once
// One instant message of a consultation chat, or the summary of one dialogue (its last
// message plus the doctor's details). Texts are plain strings: the empty text is "no value",
// and the store writes it as '' (never NULL) and reads '' back as empty.
#include <memory>
#include <string>

namespace pf {
class Image;
}

// Message kinds as the chat stores them.
enum IMMessageType : int { IMMessageTypeText = 0, IMMessageTypeImage = 1, IMMessageTypeVoice = 2 };
// Direction: sent by the member or received from the doctor.
enum IMMessageFrom : int { IMMessageFromMe = 0, IMMessageFromOther = 1 };

struct IMMessageObject {
    std::string strIcon;     // sender's photo address in dialogue lists
    std::string strTime;     // 13-digit milliseconds since 1970
    std::string strName;     // sender's display name
    std::string strContent;  // text of a text message
    std::string strWJXZDZ;   // file address of a media message (remote thumbnail or local path)
    std::string JLXH;        // reserved
    std::string ZXBH;        // consultation number (sent) or doctor number (received)
    std::string HYBH;        // member number owning the dialogue
    std::string msgID;
    std::string sessionId;   // the doctor number
    int type = IMMessageTypeText;
    int from = IMMessageFromMe;
    std::string toUserID;
    std::string bigImageUrl;
    std::string msgSendState;  // "-1" failed, "0" sent, "1" sending, "2" received
    std::string recordTime;    // reserved
    std::string processing;    // reserved
    bool showDateLabel = false;
    std::string GLBH;          // reserved
    std::string extraData;     // the message's extra data as the service gave it (a doctor's
                               // read-once picture carries "fireMessage")
    std::string doctorName;
    std::string doctorImageURL;
    std::string doctorKeshi;
    std::string doctorZhicheng;
    std::string doctorID;
    std::string doctorHospital;
    std::shared_ptr<pf::Image> picture;  // in memory only, never stored
};
