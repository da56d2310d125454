/*
 * Checks business registration numbers with two public tax services and sends the tax-member,
 * certificate and tax-bill requests of the platform itself. The outside checks run inside
 * runCheck, which turns an exception into a failed result, and leave a code and a message in the
 * registration record. Platform requests take one of two routes: proc_Post with a reader for the
 * JSON body, or postPacket, which replaces the whole response record once a reply has come. The ID
 * check handles its reply on its own but follows the same rule of replacing late.
 */
#include "services/TaxService.h"

#include <QUrl>
#include <QXmlStreamReader>

#include "core/CommonUtils.h"
#include "core/DeploySettings.h"
#include "net/RestSender.h"
#include "net/WebApi.h"
#include "services/ServiceFrame.h"

using namespace ServiceFrame;
using namespace ApiUtils;

namespace TaxService {

namespace {

const char* const taxUnit = "TaxService";
// Ends at the equals sign because the percent-encoded key is appended directly to it.
const char* const statusPath = "/api/nts-businessman/v1/status?serviceKey=";
const char* const queryPath =
    "/wqAction.do?actionId=ATTABZAA001R08&screenId=UTEABAAA13&popupYn=false&realScreenId=";

// Sets code and message together so that no message of an earlier outcome stays beside a new code.
// Other fields of the record are left alone.
void setResult(TRegistrationDto& result, const char* code, const QString& message) {
  result.resultCode = QString::fromLatin1(code);
  result.resultMessage = message;
}

// The digits of a registration number; empty when it holds none.
QString registrationDigits(const QString& registrationNo) {
  // A non-empty conversion is not proof enough: the loop wants at least one digit in it. The first
  // digit found settles it, and the whole converted text is returned.
  const QString digits = func_IntegerText(registrationNo, QString());
  for (QChar c : digits)
    if (c.isDigit()) return digits;
  return QString();
}

// What a report may say of a failure: never the URL, the key or a reply.
QString failureText(const std::exception& error) {
  // A transport error is reduced to its numeric code. The next two types pass their own text on,
  // so anyone throwing TWebReplyError must keep reply content out of its message. Every other
  // exception gets a fixed sentence, as its text could quote a URL.
  if (const auto* transport = dynamic_cast<const TRestTransportError*>(&error))
    return QStringLiteral("no answer (transport error %1)").arg(transport->curlCode());
  if (dynamic_cast<const TSettingMissing*>(&error) || dynamic_cast<const TWebReplyError*>(&error))
    return QString::fromUtf8(error.what());
  return QStringLiteral("the check failed");
}

// One outside POST over the sender's transport.
TRestResponse postOutside(const QString& url, const char* type, const QByteArray& body) {
  TWebRequest request;
  request.method = "POST";
  request.url = url.toUtf8();
  // One media type serves both headers: the answer is asked for in the format that is sent.
  request.headers = {QByteArray("Content-Type: ") + type, QByteArray("Accept: ") + type};
  request.body = body;
  TRestResponse response;
  proc_WebRequest(response, request);
  return response;
}

// Runs a check; any failure gives "9999", "국세청 확인 오류" and one report.
template <class Work>
void runCheck(const char* routine, TRegistrationDto& result, Work&& work) {
  // Work reports an ordinary refusal by calling setResult and returning, which passes through here
  // unchanged and without a report. Only an exception reaches the handler, and it overwrites
  // whatever result was set before.
  try {
    work();
  } catch (const std::exception& error) {
    setResult(result, failedCode, QStringLiteral("국세청 확인 오류"));
    proc_Report({taxUnit, routine}, failureText(error));
  }
}

bool acceptedTaxpayer(const QString& text) {
  // The first test looks at the start of the text, so the caller has to trim it beforehand.
  // Otherwise two things must be present: "비영리법인" by itself is refused, while "비영리법인" together
  // with "단체" or "국가기관" is accepted.
  return text.startsWith(QStringLiteral("부가가치세")) ||
         (text.contains(QStringLiteral("비영리법인")) &&
          (text.contains(QStringLiteral("단체")) || text.contains(QStringLiteral("국가기관"))));
}

// The text of the root's child "trtCntn"; false when the document has no
// root. A DTD or a malformed document raises.
bool readTaxpayerText(const QByteArray& xml, QString& text) {
  // The caller passes a null text, since null serves below as the mark for "not found yet".
  QXmlStreamReader reader(xml);
  bool root = false;
  while (!reader.atEnd()) {
    const QXmlStreamReader::TokenType token = reader.readNext();
    // The DTD token arrives before the root element, so such a reply is refused before any of its
    // content is read.
    if (token == QXmlStreamReader::DTD) throw TWebReplyError("the tax service's reply holds a DTD");
    if (token != QXmlStreamReader::StartElement) continue;
    // The first start element is the root. It is only noted, not consumed, so that the loop goes
    // on to its children.
    if (!root) {
      root = true;
      continue;
    }
    // A child of the root: read it whole.
    if (reader.name() == QLatin1String("trtCntn") && text.isNull()) {
      // This reads up to the child's end tag, just as skipCurrentElement does below. The loop
      // therefore meets direct children of the root only, and a "trtCntn" nested deeper is not
      // matched. IncludeChildElements keeps markup inside the element from raising an error.
      text = reader.readElementText(QXmlStreamReader::IncludeChildElements);
      // An empty element must become non-null, or a later "trtCntn" would be taken in its place.
      if (text.isNull()) text = QStringLiteral("");
    } else {
      reader.skipCurrentElement();
    }
  }
  // An empty reply ends too early with no root seen; that is not treated as an error but returned
  // as false. A document that breaks off after its root has started does raise.
  if (reader.hasError() && !(reader.error() == QXmlStreamReader::PrematureEndOfDocumentError && !root))
    throw TWebReplyError("the tax service's reply is not well-formed XML");
  return root;
}

// The record as the platform answered it: cleared once a reply with a header
// came, then the header and what `read` takes from the reply.
template <class Packet, class Read>
void postPacket(const TRoutine& routine, const char* code, TBody&& body, Packet& response, Read&& read,
                TReadBody when = TReadBody::Always) {
  // Header and reply are collected in locals, so response keeps its old content when no reply
  // came.
  THeader header;
  TReply got;
  const bool came = proc_Post(routine, QString::fromLatin1(code), std::move(body), header,
                              [&](const TReply& reply) { got = reply; }, when);
  if (!came) return;
  // The order matters: clear the record, set the header, then call read, because several read
  // functions look at response.header.resultCode. If read fails, the record is left with the new
  // header and whatever body had been set by then.
  response = Packet();
  response.header = header;
  func_Guard(routine, [&] { read(got); });
}

// Only a JSON boolean counts; the string "true" gives false.
bool booleanBody(const TReply& reply) { return reply.body.isBoolean() && reply.body.valueText() == "true"; }

}  // namespace

void proc_GetRestRegistrationApi(const TRegistrationDto& request, TRegistrationDto& result) {
  // Settled before any setting is read or request sent; an input without digits costs no outside
  // call.
  if (registrationDigits(request.registrationNo).isEmpty())
    return setResult(result, noNumberCode, QStringLiteral("사업자번호를 입력하세요."));
  runCheck("proc_GetRestRegistrationApi", result, [&] {
    // Fetched inside the check, so an exception over a missing setting ends as the failed result
    // and does not reach the caller.
    const QString key = DeploySettings::instance().required(SettingKey::publicDataServiceKey);
    // The key is percent-encoded because characters such as "+", "/" and "=" would otherwise
    // change meaning within the query string.
    const QString url = QStringLiteral("https://") + func_ServiceHost(SettingKey::publicDataUrl) +
                        QLatin1String(statusPath) + QString::fromLatin1(QUrl::toPercentEncoding(key));
    JsonObject body = JsonObject::create();
    // The service takes a list of numbers. One is asked for, which is why only entry 0 of the
    // answer's data is read.
    jAddStringArray(body, "b_no", {request.registrationNo});
    const TRestResponse response = postOutside(url, "application/json", body.toJson());
    const JsonObject reply = response.jsonValue().toObject();
    if (!reply) throw TWebReplyError("the business-status reply is not JSON");
    // A status other than "OK" is an answer, not a breakdown: it gets the failed code with its own
    // message and no report, whereas the throws around it lead to a report.
    if (jValueToString(reply, "status_code") != QLatin1String("OK"))
      return setResult(result, failedCode, QStringLiteral("정보가 유효하지 않습니다."));
    const JsonArray data = jValueToArray(reply, "data");
    const JsonObject first = data ? data.objectAt(0) : JsonObject();
    if (!first) throw TWebReplyError("the business-status reply has no data");
    // Any status but "01", a missing one included, gives notUsableCode. The message is the tax
    // type in both cases.
    const bool operating = jValueToString(first, "b_stt_cd") == QLatin1String("01");
    setResult(result, operating ? successCode : notUsableCode, jValueToString(first, "tax_type"));
  });
}

void proc_GetRestRegistrationVerification(const TRegistrationDto& request, TRegistrationDto& result) {
  const QString digits = registrationDigits(request.registrationNo);
  if (digits.isEmpty()) return setResult(result, noNumberCode, QStringLiteral("사업자번호를 입력하세요."));
  runCheck("proc_GetRestRegistrationVerification", result, [&] {
    const QString url =
        QStringLiteral("https://") + func_ServiceHost(SettingKey::ntsQueryUrl) + QLatin1String(queryPath);
    // The digits go into the XML without escaping, so this must stay the result of
    // registrationDigits and never the raw input.
    const QByteArray body = "<map id=\"ATTABZAA001R08\"><pubcUserNo/><mobYn>N</mobYn><inqrTrgtClCd>1</inqrTrgtClCd>"
                            "<txprDscmNo>" + digits.toLatin1() +
                            "</txprDscmNo><dongCode>05</dongCode><psbSearch>Y</psbSearch>"
                            "<map id=\"userReqInfoVO\"/></map>";
    const TRestResponse response = postOutside(url, "text/xml", body);
    QString text;
    // False means a reply without a root element. A root that lacks "trtCntn" passes on with an
    // empty text, which acceptedTaxpayer refuses, giving notUsableCode and an empty message.
    if (!readTaxpayerText(response.content, text))
      return setResult(result, noDataCode, QStringLiteral("정보를 확인할 수 없습니다. 잠시 후 확인하세요."));
    text = text.trimmed();
    setResult(result, acceptedTaxpayer(text) ? successCode : notUsableCode, text);
  });
}

void proc_GetRestTaxCertValid(const TTaxCertValidRequest& request, TTaxCertValidResponse& response) {
  // The caller chooses the service code. Without one nothing is sent and response stays as it was.
  if (request.header.serviceCode.isEmpty()) return;
  proc_Post({taxUnit, "proc_GetRestTaxCertValid"}, request.header.serviceCode, TBody(), response.header,
            [&](const JsonObject& body) {
              proc_Read(body, {taxUnit, "proc_GetRestTaxCertValid"}, [&](TReader& r) {
                r.text("expireDate", response.body.expireDate).text("invalidMessage", response.body.invalidMessage);
              });
            });
}

void proc_GetRestTaxMemberCheck(TTaxMemberCheckPacketDto& response) {
  const TRoutine routine(taxUnit, "proc_GetRestTaxMemberCheck", TErrorPolicy::Silent);
  postPacket(routine, "TAX_MEMBER_CHECK_REQUEST", TBody(), response, [&](const TReply& reply) {
    // True needs both the success code and a JSON true; a failed request therefore reads as false,
    // and the header has to be consulted to tell the two apart.
    response.body = response.header.resultCode == QLatin1String(successCode) && booleanBody(reply);
  });
}

void proc_GetRestTaxMemberIdDuplicated(const TTaxMemberJoinDto& join, TTaxCertMemberIdDuplicatedPacketDto& response) {
  const TRoutine routine(taxUnit, "proc_GetRestTaxMemberIdDuplicated");
  func_Guard(routine, [&] {
    TRestResponse reply;
    // The body is the bare ID as a JSON string, not an object with keys, so the request is not
    // built with TBody.
    proc_RestPostCodeLast(reply, QStringLiteral("TAX_MEMBER_ID_DUPLICATED_REQUEST"), JsonValue::string(join.id));
    const JsonObject packet = reply.jsonValue().toObject();
    const JsonObject header = packet ? jValueToObject(packet, "header") : JsonObject();
    // Checked before response is replaced: a reply without a usable header leaves the caller's
    // record untouched.
    if (!header) throw TWebReplyError("the reply is not a JSON packet with a header");
    response = TTaxCertMemberIdDuplicatedPacketDto();
    proc_GetHeader(header, response.header);
    // Anything short of success counts as duplicated, so an ID is reported free only when the
    // server answered with success and false. The header must be read first for this test.
    response.body = response.header.resultCode != QLatin1String(successCode) || jValueToBoolean(packet, "body");
  });
}

void proc_SaveRestTaxMemberJoin(const TTaxMemberJoinDto& join, TTaxCertMemberIdDuplicatedPacketDto& response) {
  const TRoutine routine(taxUnit, "proc_SaveRestTaxMemberJoin");
  TBody body(TSend::Always);
  // The body is completed under the guard before anything is posted. If building it fails, the
  // function returns without sending a partial form and without touching response.
  if (!func_Guard(routine, [&] {
        body.text("id", join.id)
            .personal("pwd", join.pwd)
            .text("businessName", join.businessName)
            .text("businessType", join.businessType)
            .text("businessClass", join.businessClass)
            .text("bossName", join.bossName)
            .text("address", join.address)
            .text("postcode", join.postcode)
            .text("contactName", join.contactName)
            .personal("contactTelNo", join.contactTelNo)
            .personal("contactCellNo", join.contactCellNo)
            .text("contactFaxNo", join.contactFaxNo)
            .text("contactEmail", join.contactEmail);
      }))
    return;
  postPacket(routine, "TAX_MEMBER_JOIN_REQUEST", std::move(body), response, [&](const TReply&) {
    // Only the header decides; the reply's own body is ignored. The packet type is shared with the
    // duplicate check, but true means "joined" here and "already taken" there.
    response.body = response.header.resultCode == QLatin1String(successCode);
  });
}

void proc_GetRestTaxCertUrl(TTaxCertUrlPacketDto& response) {
  const TRoutine routine(taxUnit, "proc_GetRestTaxCertUrl", TErrorPolicy::Silent);
  // The body is a plain string, so it is taken from the packet itself. The result code is not
  // tested here; callers should look at response.header before using the address.
  postPacket(routine, "TAX_CERT_URL_REQUEST", TBody(), response,
             [&](const TReply& reply) { response.body = jValueToString(reply.packet, "body"); });
}

void proc_GetRestTaxBillSearch(const TTaxBillSearchRequest& request, TTaxBillSearchResponse& response) {
  // Any other service code is refused through the response header, and no request goes out.
  if (request.header.serviceCode != QLatin1String("TAX_BILL_SEARCH_REQUEST"))
    return proc_Refuse(response.header, QString::fromUtf8(missingInfo));
  const TTaxBillSearchParams& q = request.body;
  proc_Post({taxUnit, "proc_GetRestTaxBillSearch"}, request.header.serviceCode,
            [&](TBody& body) {
              // A size of 0 becomes 999, while 50 stays 50. Both item dates go out even when
              // empty. fromYn has three states: "Y" sends true, other text sends false and an
              // empty text sends no key. The three numbers act as filters only from 1 upward, so 0
              // or -1 leaves the key out.
              body.integer("page", q.page, TSend::Always)
                  .integer("size", q.size == 0 ? 999 : q.size, TSend::Always)
                  .text("order", q.order)
                  .text("direction", q.direction)
                  .text("fromItemDate", q.fromItemDate, TSend::Always)
                  .text("toItemDate", q.toItemDate, TSend::Always)
                  .text("itemName", q.itemName)
                  .boolean("fromYn", q.fromYn == QLatin1String("Y"), sendWhen(!q.fromYn.isEmpty()))
                  .text("partnerCode", q.partnerCode)
                  .integer("companyNo", q.companyNo, sendWhen(q.companyNo >= 1))
                  .integer("staffNo", q.staffNo, sendWhen(q.staffNo >= 1))
                  .integer("shopNo", q.shopNo, sendWhen(q.shopNo >= 1))
                  .text("mgtKey", q.mgtKey)
                  .text("itemKey", q.itemKey)
                  .text("ntsConfirmNum", q.ntsConfirmNum);
            },
            response.header,
            [&](const JsonObject& body) {
              proc_Read(body, {taxUnit, "proc_GetRestTaxBillSearch"},
                        [&](TReader& r) { r.list("list", response.body.list, proc_GetTaxBill); });
            });
}

// Also the per-entry reader for the list in proc_GetRestTaxBillSearch. The from and to sides
// mirror each other, so a party field normally needs adding twice. issueCode and stateCode are
// integers, but ntsCode is text and must stay so to keep leading zeros or letters.
void proc_GetTaxBill(const JsonObject& object, TTaxBillDto& target) {
  proc_Read(object, {taxUnit, "proc_GetTaxBill"}, [&](TReader& r) {
    r.integer("no", target.no)
        .text("fromPartnerCode", target.fromPartnerCode)
        .integer("fromCompanyNo", target.fromCompanyNo)
        .integer("fromStaffNo", target.fromStaffNo)
        .integer("fromShopNo", target.fromShopNo)
        .text("toPartnerCode", target.toPartnerCode)
        .integer("toCompanyNo", target.toCompanyNo)
        .integer("toStaffNo", target.toStaffNo)
        .integer("toShopNo", target.toShopNo)
        .text("chargeDirection", target.chargeDirection)
        .text("issueType", target.issueType)
        .text("purposeType", target.purposeType)
        .text("issueTiming", target.issueTiming)
        .text("taxType", target.taxType)
        .text("fromBusinessName", target.fromBusinessName)
        .text("fromBusinessClass", target.fromBusinessClass)
        .text("fromBusinessType", target.fromBusinessType)
        .text("fromContactName", target.fromContactName)
        .text("fromBossName", target.fromBossName)
        .text("fromEmail", target.fromEmail)
        .text("fromTelNo", target.fromTelNo)
        .text("fromCellNo", target.fromCellNo)
        .text("fromRegistrationNo", target.fromRegistrationNo)
        .text("fromRegistrationSubNo", target.fromRegistrationSubNo)
        .text("fromAddress", target.fromAddress)
        .text("fromAddressBunji", target.fromAddressBunji)
        .text("fromAddressDetail", target.fromAddressDetail)
        .text("fromAddressStreet", target.fromAddressStreet)
        .text("fromAddressBuilding", target.fromAddressBuilding)
        .text("toBusinessName", target.toBusinessName)
        .text("toBusinessClass", target.toBusinessClass)
        .text("toBusinessType", target.toBusinessType)
        .text("toContactName", target.toContactName)
        .text("toBossName", target.toBossName)
        .text("toEmail", target.toEmail)
        .text("toTelNo", target.toTelNo)
        .text("toCellNo", target.toCellNo)
        .text("toRegistrationNo", target.toRegistrationNo)
        .text("toRegistrationSubNo", target.toRegistrationSubNo)
        .text("toAddress", target.toAddress)
        .text("toAddressBunji", target.toAddressBunji)
        .text("toAddressDetail", target.toAddressDetail)
        .text("toAddressStreet", target.toAddressStreet)
        .text("toAddressBuilding", target.toAddressBuilding)
        .text("itemDate", target.itemDate)
        .text("itemName", target.itemName)
        .amount("supplyCost", target.supplyCost)
        .amount("tax", target.tax)
        .text("mgtKey", target.mgtKey)
        .text("itemKey", target.itemKey)
        .text("ntsConfirmNum", target.ntsConfirmNum)
        .text("issueDt", target.issueDt)
        .integer("issueCode", target.issueCode)
        .text("issueMessage", target.issueMessage)
        .text("stateDt", target.stateDt)
        .integer("stateCode", target.stateCode)
        .text("stateMessage", target.stateMessage)
        .text("ntsDt", target.ntsDt)
        .text("ntsCode", target.ntsCode)
        .text("ntsMessage", target.ntsMessage)
        .text("createdDt", target.createdDt)
        .text("modifiedDt", target.modifiedDt);
  });
}

}  // namespace TaxService
