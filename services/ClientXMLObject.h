#pragma once
// The blocking client of the operator's SOAP web services. A request writes the SOAP
// envelope, posts it on the calling thread (13-second time-out), parses the reply as a
// stream of element events into dictionaries and lists, judges it and adds
// "Web_Service_Status":
//   "1" no reply or not UTF-8 text, "2" nothing collected, "3" ReturnSuccess -1 or a lost
//   sign-in, "4" ReturnSuccess 0 or none, absent for any other ReturnSuccess.
// Every request returns the one shared result array, whose element 0 is the reply
// dictionary; the next request of either instance refills it, so callers copy what they
// keep. Each request is announced with the notification "creatNetView" (from a short
// thread of its own) and ended with "removeNetView" (on the calling thread).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Date.h"
#include "platform/Value.h"
#include "platform/XmlParser.h"
#include "services/SoapEnvelope.h"

class ClientXMLObject : public pf::XmlParserDelegate {
public:
    // The main instance; every call also announces a request with "creatNetView".
    static ClientXMLObject& clientxmlObject();
    // The second instance (readers of the bundled sample reports); announces nothing.
    static ClientXMLObject& sharedManager();
    // Posts "creatNetView" (no object) on the calling thread.
    static void getdata();

    // The one shared result array (element 0: the reply dictionary of the last request).
    static pf::Array& resultArray();
    // The request-type code that chooses how the next reply is collected.
    static int requestType();
    static void setRequestType(int code);
    // Result and response element names of the requests that name them themselves.
    static void setResultElementNames(const std::string& result, const std::string& response);

    // "<service host>InterFace/WebService/" and "<namespace><method>".
    static std::string serviceBaseAddress();
    static std::string soapActionFor(const std::string& method);
    // The client identity sent as the "OperationLog" header:
    // "YHNL,IOS,<short version>,<device model>,<system version>,<member number>".
    static std::string operationLog();

    // Transport: posts the envelope to the service base address + headUrl. The reply bytes
    // whatever the HTTP status, or nothing when the exchange failed. Obtains a login key
    // first when none is stored.
    std::optional<pf::Bytes> soapGetDataUseSoapMessage(const std::string& soapMessage,
                                                       const std::string& headUrl,
                                                       const std::string& soapAction);
    // The same with a given base address, without the console timing lines.
    std::optional<pf::Bytes> soapGetDataUseSoapMessage(const std::string& soapMessage,
                                                       const std::string& headUrl,
                                                       const std::string& soapAction,
                                                       const std::string& webService);

    // Empties the shared result array and collects the reply into it (fresh parse state).
    pf::Array& dataParserWithData(const pf::Bytes& data);
    // Parses and judges a reply; leaves the reply dictionary at index 0 of the array.
    void handleXMLParamerAndWebServiceStausUseReturnData(const std::optional<pf::Bytes>& data,
                                                         const std::string& successKey);

    // The date as "YYYYMMddhhmmssSSS" (week-based year, 12-hour clock), as the console shows it.
    static std::string getTimeNowWithDate(const pf::Date& date);

    // The steps every request of the catalogue shares: set the code, send the envelope to
    // the service file with the method's SOAPAction, judge the reply under statusKey.
    pf::Array& performRequest(int code, const std::string& envelope, const std::string& serviceFile,
                              const std::string& method, const std::string& statusKey);

    // Login of "Authentication.asmx": a new web-service login key (no AuthHeader). The
    // request-type code in force before is in force again afterwards, so a request that
    // needed a key in its middle still reads its own reply.
    pf::Array& LoginWithMobile(const std::optional<std::string>& mobile,
                               const std::optional<std::string>& verifyCode,
                               const std::optional<std::string>& rand,
                               const std::optional<std::string>& tag);

    // IsRegisterByMobile of "Consultant.asmx" with the caller's four header values.
    pf::Array& checkPhoneNumberRegisterGUID(const std::optional<std::string>& guid,
                                            const std::optional<std::string>& funName,
                                            const std::optional<std::string>& random,
                                            const std::optional<std::string>& code,
                                            const std::optional<std::string>& phoneNumber);

    // XmlParserDelegate
    void didStartElement(pf::XmlParser&, const std::string& elementName, const std::string& namespaceURI,
                         const std::string& qualifiedName, const pf::Dict& attributes) override;
    void foundCharacters(pf::XmlParser&, const std::string& text) override;
    void didEndElement(pf::XmlParser&, const std::string& elementName, const std::string& namespaceURI,
                       const std::string& qualifiedName) override;

    struct Node;
    using NodePtr = std::shared_ptr<Node>;

private:
    ClientXMLObject() = default;

    struct Spec;
    Spec specFor(int code) const;
    bool isStructural(const Spec& spec, const std::string& name) const;

    void singleDataFirstUseelementName(const std::string& name, const std::string& total,
                                       const std::string& dataList, const std::string& response,
                                       const std::string& successKey);
    void singleDataSecondUseelementName(const std::string& name, const std::string& total,
                                        const std::string& dataList, const std::string& response,
                                        const std::string& successKey);
    void moreDataFirstUseelementName(const std::string& name, const std::string& total,
                                     const std::string& singleDataList, const std::string& allDataList,
                                     const std::string& response, const std::string& successKey);
    void moreDataSecondUseelementName(const std::string& name, const std::string& total,
                                      const std::string& singleDataList, const std::string& allDataList,
                                      const std::string& response, const std::string& successKey);
    void moreDataFirstUseelementName(const std::string& name, const std::string& total,
                                     const std::string& singleDataList, const std::string& singleDataList1,
                                     const std::string& allDataList, const std::string& allDataList1,
                                     const std::string& response, const std::string& successKey);
    void moreDataSecondUseelementName(const std::string& name, const std::string& total,
                                      const std::string& singleDataList, const std::string& singleDataList1,
                                      const std::string& allDataList, const std::string& allDataList1,
                                      const std::string& response, const std::string& successKey);

    void storeText(const NodePtr& dict, const std::string& key);
    void storeNode(const NodePtr& into, const std::string& key, const NodePtr& node);
    void appendResult(const NodePtr& node);

    // Parse state; made anew for every reply.
    std::string currentString_;
    NodePtr currentDictionary_;
    NodePtr currentDictionary1_;
    NodePtr currentArr_;
    NodePtr currentArr2_;
    std::optional<std::string> keys_;
    std::vector<NodePtr> collected_;
    const Spec* activeSpec_ = nullptr;
};
