// The requests of "Doctor.asmx" and the hospital report lists of "YHJK.ASMX".
#include "services/ClientXMLObject.h"

#include "services/LoginParameter.h"
#include "services/SoapParams.h"
#include "services/SoapRequest.h"

namespace {

using Text = ClientXMLObject::Text;

using namespace soap_params;

}  // namespace

// Only three values vary: KSCode is sent as KSBH, UserName as YSMC, and PageIndex as a number. The
// other criteria are fixed, and so is the page size of 10, so a caller that counts pages must
// reckon with tens.
pf::Array& ClientXMLObject::GetDoctorInfo_V3NewUseKSCode(const Text& KSCode, const Text& UserName,
                                                         std::int64_t PageIndex) {
    setRequestType(1);
    // The auth values are worked out for the service's method name, "GetDoctorInfo_V3", not for
    // the longer name of this C++ method.
    const AuthValues auth = LoginParameter::getFourBasicLoginParameterUseFunName("GetDoctorInfo_V3");
    nameResultElements("GetDoctorInfo_V3");
    const XmlFragment params =
        el("param", el("DQBH", "") + el("KSBH", KSCode) + el("YSLB", "") + el("YSZT", "") + el("YSMC", UserName) +
                        el("XB", "") + el("ZCBH", "") + el("WHCD", "") + el("JGFWKS", "0") + el("JGFWJC", "1000") +
                        el("CSNF", "2100") + el("CJGZYF", "2100") + el("YYBH", "") + el("YYMC", "") +
                        el("YYJB", "") + el("YYLB", "") + el("PXFS", "0") + num("PageIndex", PageIndex) +
                        el("PageSize", "10") + el("RecordCount", "0"));
    return request(1, "Doctor.asmx", "GetDoctorInfo_V3", params, auth, "Status");
}

pf::Array& ClientXMLObject::GetDotoceListWithGUID(const Text& GUID, const Text& FunName, const Text& random,
                                                  const Text& Code, const Text& KSFLBH, const Text& JBFLBH,
                                                  std::int64_t PXFS, std::int64_t PageIndex, std::int64_t PageSize,
                                                  std::int64_t RecordCount) {
    // Code 1 is shared by all the doctor lists in the catalogue and by two account lists, so each
    // of them names its own result elements first. The spelling "GetDotoceList" is the method name
    // that goes out in the request; correcting it would call a different method.
    nameResultElements("GetDotoceList");
    return request(1, "Doctor.asmx", "GetDotoceList",
                   el("param", el("KSFLBH", KSFLBH) + el("JBFLBH", JBFLBH) + num("PXFS", PXFS) +
                                   num("PageIndex", PageIndex) + num("PageSize", PageSize) +
                                   num("RecordCount", RecordCount)),
                   callerAuth(GUID, FunName, random, Code), "Status");
}

// Despite the similar C++ name, this calls another service method, "GetDoctorListFromTJB", and has
// no paging. The Tags argument is sent as element "Tag".
pf::Array& ClientXMLObject::GetDotoceListFromTJBWithGUID(const Text& GUID, const Text& FunName, const Text& random,
                                                         const Text& Code, const Text& TJBBH, const Text& Tags) {
    nameResultElements("GetDoctorListFromTJB");
    return request(1, "Doctor.asmx", "GetDoctorListFromTJB", el("param", el("TJBBH", TJBBH) + el("Tag", Tags)),
                   callerAuth(GUID, FunName, random, Code), "Status");
}

pf::Array& ClientXMLObject::findDoctorListFromHealthDetailInfoWithGUID(const Text& GUID, const Text& FunName,
                                                                       const Text& random, const Text& Code,
                                                                       const Text& YYBH, const Text& KSMC,
                                                                       const Text& YSMC, std::int64_t PXFS,
                                                                       std::int64_t PageIndex,
                                                                       std::int64_t PageSize,
                                                                       std::int64_t RecordCount) {
    // Sent as "GetDoctorListByYHNL". The string is given twice, and the two must agree, or the
    // names looked for won't match the method that was called.
    nameResultElements("GetDoctorListByYHNL");
    return request(1, "Doctor.asmx", "GetDoctorListByYHNL",
                   el("param", el("YYBH", YYBH) + el("KSMC", KSMC) + el("YSMC", YSMC) + num("PXFS", PXFS) +
                                   num("PageIndex", PageIndex) + num("PageSize", PageSize) +
                                   num("RecordCount", RecordCount)),
                   callerAuth(GUID, FunName, random, Code), "Status");
}

// The paging values are texts here, not integers as in the other doctor lists, and are forwarded
// unchanged. The wrapper is "condition" instead of "param", and YSBH goes out before HYBH although
// the parameters come the other way round.
pf::Array& ClientXMLObject::ViewReadReviewsWithGUID(const Text& GUID, const Text& FunName, const Text& random,
                                                    const Text& Code, const Text& HYBH, const Text& YSBH,
                                                    const Text& SFBJ, const Text& PageIndex, const Text& PageSize,
                                                    const Text& RecordCount) {
    setRequestType(25);
    const XmlFragment params =
        el("condition", el("YSBH", YSBH) + el("HYBH", HYBH) + el("SFBJ", SFBJ) + el("PageIndex", PageIndex) +
                            el("PageSize", PageSize) + el("RecordCount", RecordCount));
    // Built here because the text has to be altered before it is sent, which request() leaves no
    // room for. The false matters: with an XML declaration in front, the first closing bracket
    // would be the declaration's and the space would land in the wrong place.
    std::optional<std::string> envelope =
        SoapRequest::envelope("ViewReadReviews", params, callerAuth(GUID, FunName, random, Code), false);
    if (envelope) {
        // This peer has always received one space after the envelope's and the method's start tags.
        const std::size_t afterEnvelope = envelope->find('>');
        envelope->insert(afterEnvelope + 1, 1, ' ');
        // Searched after the first insertion, so the position already allows for the added
        // character. The blank at the end of the search text matches a start tag that has
        // attributes, and the next closing bracket is then the end of that tag.
        const std::size_t method = envelope->find("<ViewReadReviews ");
        envelope->insert(envelope->find('>', method) + 1, 1, ' ');
    }
    // A missing envelope skips the edits and is passed on as it is, just as request() would do.
    return performRequest(25, envelope, "Doctor.asmx", "ViewReadReviews", "Status");
}

// Key: "YSBH", sent as YSBHLB.
pf::Array& ClientXMLObject::GetDoctorWorkTime(const pf::Value& d) {
    // Sets the code before the auth lookup and lets request() receive it again, the pattern of all
    // the methods here that work out their own auth values.
    setRequestType(5);
    const AuthValues auth = LoginParameter::getFourBasicLoginParameterUseFunName("GetDoctorWorkTime");
    return request(5, "Doctor.asmx", "GetDoctorWorkTime", el("YSBHLB", textOf(d, "YSBH")), auth, "Status");
}

// Keys: "YSBH", "HYBH".
pf::Array& ClientXMLObject::GetDoctorDetailInfo(const pf::Value& d) {
    setRequestType(4);
    const AuthValues auth = LoginParameter::getFourBasicLoginParameterUseFunName("GetDoctorDetailInfo");
    // The two elements are joined side by side with no wrapper; adding one would change the layout
    // of the message.
    return request(4, "Doctor.asmx", "GetDoctorDetailInfo", el("YSBH", textOf(d, "YSBH")) + el("HYBH", textOf(d, "HYBH")),
                   auth, "Status");
}

// Keys: "DQBH", "YYJB", "YYLB", "PageIndex", "PageSize".
pf::Array& ClientXMLObject::GetHospitalInfo(const pf::Value& d) {
    setRequestType(3);
    const AuthValues auth = LoginParameter::getFourBasicLoginParameterUseFunName("GetHospitalInfo");
    // Five bare elements, with the paging values sent as numbers. Unlike most paged requests here
    // it sends no RecordCount.
    return request(3, "Doctor.asmx", "GetHospitalInfo",
                   el("DQBH", textOf(d, "DQBH")) + el("YYJB", textOf(d, "YYJB")) + el("YYLB", textOf(d, "YYLB")) +
                       num("PageIndex", integerOf(d, "PageIndex")) + num("PageSize", integerOf(d, "PageSize")),
                   auth, "Status");
}

// photo is text and there is no encoding step in this method, so the caller must pass the picture
// in the form it is to be sent. The wrapper is "PerPhoto".
pf::Array& ClientXMLObject::UploadPersonPhotoWithGUID(const Text& GUID, const Text& FunName, const Text& random,
                                                      const Text& Code, const Text& photo, const Text& HYLX,
                                                      const Text& HYBH, const Text& FileExtName) {
    return request(19, "Doctor.asmx", "UploadPersonPhoto",
                   el("PerPhoto", el("photo", photo) + el("HYLX", HYLX) + el("HYBH", HYBH) +
                                      el("FileExtName", FileExtName)),
                   callerAuth(GUID, FunName, random, Code), "UploadPersonPhotoResult");
}

pf::Array& ClientXMLObject::getCityListUseGUID(const Text& GUID, const Text& FunName, const Text& Random,
                                               const Text& Code, const Text& LastUpdateTime) {
    // The element is spelled "LastUpdatetime", with a small t, unlike the parameter; GetBaseInfoEx
    // uses the same spelling, and XML treats the two forms as different names.
    return request(30, "Doctor.asmx", "GetCityInfo", el("LastUpdatetime", LastUpdateTime),
                   callerAuth(GUID, FunName, Random, Code), "Status");
}

pf::Array& ClientXMLObject::GetBaseInfoExWithGUID(const Text& GUID, const Text& FunName, const Text& random,
                                                  const Text& Code, const Text& LastUpdatetime) {
    return request(37, "Doctor.asmx", "GetBaseInfoEx", el("LastUpdatetime", LastUpdatetime),
                   callerAuth(GUID, FunName, random, Code), "Status");
}

pf::Array& ClientXMLObject::GetKSJBFLWithGUID(const Text& GUID, const Text& FunName, const Text& random,
                                              const Text& Code) {
    // The method has no parameters, so an empty fragment is passed and only the auth values vary.
    return request(39, "Doctor.asmx", "GetKSJBFL", XmlFragment(), callerAuth(GUID, FunName, random, Code), "Status");
}

// Takes GJZ before LB but writes LB first. W and H are fixed at "0", so callers have no say in
// them.
pf::Array& ClientXMLObject::GetPicListGJZ(const Text& GJZ, const Text& LB) {
    setRequestType(29);
    const AuthValues auth = LoginParameter::getFourBasicLoginParameterUseFunName("GetPicList");
    return request(29, "Doctor.asmx", "GetPicList",
                   el("param", el("LB", LB) + el("GJZ", GJZ) + el("W", "0") + el("H", "0") + el("BL", "")), auth,
                   "Status");
}

// ---- hospital report lists ----

pf::Array& ClientXMLObject::GetYHHomeHospitalListWithGUID(const Text& GUID, const Text& FunName, const Text& random,
                                                          const Text& Code, const Text& ProvinceName) {
    // ProvinceName is sent as element SF, without a wrapper.
    return request(46, "YHJK.ASMX", "GetHospitalList", el("SF", ProvinceName), callerAuth(GUID, FunName, random, Code),
                   "Status");
}

// Param1 to Param3 are general slots whose meaning depends on the method: here they carry SJHM,
// HealthName and an empty text. All three are written even though the last has nothing to say.
pf::Array& ClientXMLObject::GetYHHomeHealethReportList_SJHM_WithGUID(const Text& GUID, const Text& FunName,
                                                                     const Text& random, const Text& Code,
                                                                     const Text& HYBH, const Text& SJHM,
                                                                     const Text& HealthName) {
    return request(47, "YHJK.ASMX", "QueryRepByMobile",
                   el("param", el("HYBH", HYBH) + el("Param1", SJHM) + el("Param2", HealthName) + el("Param3", "")),
                   callerAuth(GUID, FunName, random, Code), "Status");
}

// Fills the same slots as QueryRepByMobile with other values: YYBH, SearchAccount and
// SearchPassword. Keep the slot order tied to the method when copying from one to the other.
pf::Array& ClientXMLObject::GetYHHomeHealethReportList_HospitalSearch_WithGUID(
    const Text& GUID, const Text& FunName, const Text& random, const Text& Code, const Text& HYBH, const Text& YYBH,
    const Text& SearchAccount, const Text& SearchPassword) {
    return request(48, "YHJK.ASMX", "QueryRepByPWD",
                   el("param", el("HYBH", HYBH) + el("Param1", YYBH) + el("Param2", SearchAccount) +
                                   el("Param3", SearchPassword)),
                   callerAuth(GUID, FunName, random, Code), "Status");
}

pf::Array& ClientXMLObject::GetYHHomeHealethReportList_HYBH_WithGUID(const Text& GUID, const Text& FunName,
                                                                     const Text& random, const Text& Code,
                                                                     const Text& HYBH) {
    // The plain list needs only HYBH, sent bare, where the two searches above wrap theirs in
    // "param".
    return request(49, "YHJK.ASMX", "QueryRepList", el("HYBH", HYBH), callerAuth(GUID, FunName, random, Code),
                   "Status");
}

pf::Array& ClientXMLObject::deleteHealthReporWithGUID(const Text& GUID, const Text& FunName, const Text& random,
                                                      const Text& Code, const Text& HYBH, const Text& YYBH,
                                                      const Text& BGBH) {
    // Its reply carries "DeleteRepResult", which chooses how code 50 is collected.
    nameResultElements("DeleteRep");
    // The status key equals the result name that nameResultElements() derived from "DeleteRep";
    // change one and the other must follow.
    return request(50, "YHJK.ASMX", "DeleteRep", el("HYBH", HYBH) + el("YYBH", YYBH) + el("BGBH", BGBH),
                   callerAuth(GUID, FunName, random, Code), "DeleteRepResult");
}

// Shares code 50 with deleteHealthReporWithGUID, so the names set here tell the two replies apart.
// The message differs as well: DABH is added and the elements sit inside "param". The service file
// is written in lower case here, which matters to a server that tells case apart in paths.
pf::Array& ClientXMLObject::deleteHealthReport__NewMethod__WithGUID(const Text& GUID, const Text& FunName,
                                                                    const Text& random, const Text& Code,
                                                                    const Text& HYBH, const Text& YYBH,
                                                                    const Text& BGBH, const Text& DABH) {
    nameResultElements("DeleteReport");
    return request(50, "yhjk.asmx", "DeleteReport",
                   el("param", el("HYBH", HYBH) + el("YYBH", YYBH) + el("BGBH", BGBH) + el("DABH", DABH)),
                   callerAuth(GUID, FunName, random, Code), "DeleteReportResult");
}
