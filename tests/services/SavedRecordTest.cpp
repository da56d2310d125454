// A save's answer is the record that was sent: every save routine of the
// windows takes a "0000" answer for another record, without the record's
// number, with a body of empty objects, with a result code of 0 as a number or
// without one as a failure ("9999", the unnamed-error text), after exactly one
// request; the answer of the record sent stands.
#include <gtest/gtest.h>

#include <functional>

#include "core/ResultMessages.h"
#include "services/BankService.h"
#include "services/CompanyService.h"
#include "services/CompanySettingService.h"
#include "services/CostService.h"
#include "services/JusoService.h"
#include "services/OrderGroupService.h"
#include "services/ProductService.h"
#include "services/RegionService.h"
#include "services/ServiceTestSupport.h"
#include "services/ShopGroupService.h"
#include "services/ShopService.h"
#include "services/ShopSettingService.h"
#include "services/StaffGroupService.h"
#include "services/StaffService.h"
#include "services/StaffSettingService.h"

using standin::Answer;
using standin::Body;

namespace {

// One save routine: its request code, the answer body of the record it sent
// and of another one, and the call (the answer's header comes back).
struct TSaveRoutine {
  // Appears only in the trace of a failed check, to tell which routine it was.
  const char* name;
  // The request code under which the test scripts the answer. Two routines may share one, since an
  // answer is scripted just before each call.
  const char* serviceCode;
  std::string sentRecord;   // the body of the record sent
  std::string otherRecord;  // a "0000" body of another record ("" for a create)
  // Builds a new request and response on each call, so the test can repeat the same save against
  // different answers with nothing left over from the last one.
  std::function<THeader()> save;
};

// A small rectangle with its corners in order around it: just as many as a region save needs to
// pass its local check.
TPoints fourCorners() {
  TPoints points;
  // Only the first pair needs its type written; the others take it from there.
  for (const auto& [lng, lat] : {std::pair{127.01, 37.51}, {127.02, 37.51}, {127.02, 37.52}, {127.01, 37.52}}) {
    TPointDto p;
    p.lng = lng;
    p.lat = lat;
    points << p;
  }
  return points;
}

// The fields that the company create and the company edit both fill. A template, as the two
// requests are different types with the same body members.
template <class Request>
void business(Request& r) {
  r.body.name = QStringLiteral("역삼지점");
  r.body.businessName = QStringLiteral("역삼배달");
  r.body.registrationNo = QStringLiteral("2208154321");
}

// The save of company 300's groups: one new group named `name`.
template <class Request, class Response>
std::function<THeader()> groupsSave(void (*save)(Request, Response&), const char* name) {
  // Captures the pointer, not the text, so the name must outlive the returned function; the
  // callers pass string literals.
  return [save, name] {
    Request r;
    r.body.companyNo = 300;
    typename decltype(r.body.groups)::value_type g;
    g.name = QString::fromUtf8(name);
    r.body.groups << g;
    Response a;
    save(r, a);
    return a.header;
  };
}

// Each request must be filled far enough to pass the routine's local checks; one refused locally
// would send nothing and fail the test's count of one request. The record in sentRecord must match
// what the call puts into its request, or the final good answer would be refused. To cover a
// further save routine, add an entry here.
std::vector<TSaveRoutine> saveRoutines() {
  std::vector<TSaveRoutine> all;
  // The number 310 is given by the answer and was not in the request. A create cannot know its
  // number beforehand, so it has no other record to be confused with.
  all.push_back({"company create", "COMPANY_CREATE_REQUEST", R"({"no":310,"name":"새지점"})", "", [] {
                   TCompanyCreateRequest r;
                   business(r);
                   r.body.id = QStringLiteral("newboss");
                   TCompanyCreateResponse a;
                   CompanyService::proc_GetRestCompanyCreate(r, a);
                   return a.header;
                 }});
  // The edit sends number 300, so an answer naming 300 is its record and one naming 310 is not.
  // The other edits follow the same pattern with their own numbers.
  all.push_back({"company edit", "COMPANY_EDIT_REQUEST", R"({"no":300})", R"({"no":310})", [] {
                   TCompanyEditRequest r;
                   business(r);
                   r.body.no = 300;
                   TCompanyEditResponse a;
                   CompanyService::proc_SaveRestCompanyEdit(r, a);
                   return a.header;
                 }});
  // A settings record has no number of its own here; it is recognised by the company it belongs
  // to.
  all.push_back({"company settings", "COMPANY_SETTING_EDIT_REQUEST", R"({"companyNo":300})", R"({"companyNo":310})",
                 [] {
                   TCompanySettingEditRequest r;
                   r.body.companyNo = 300;
                   TCompanySettingEditResponse a;
                   CompanySettingService::proc_SaveRestCompanySettingEdit(r, a);
                   return a.header;
                 }});
  // Uses the same request code as the entry above but is a different routine, so it needs its own
  // proof.
  all.push_back({"company fee", "COMPANY_SETTING_EDIT_REQUEST", R"({"companyNo":300})", R"({"companyNo":310})", [] {
                   TCompanySettingEditRequest r;
                   r.body.companyNo = 300;
                   r.body.orderParentFee = 700;
                   TCompanySettingEditResponse a;
                   CompanySettingService::proc_SaveRestCompanyOrderParentFeeEdit(r, a);
                   return a.header;
                 }});
  // The defaults for shops have their own request code, yet are again recognised by companyNo.
  all.push_back({"company shop defaults", "COMPANY_SHOP_SETTING_EDIT_REQUEST", R"({"companyNo":300})",
                 R"({"companyNo":310})", [] {
                   TCompanyShopSettingEditRequest r;
                   r.body.companyNo = 300;
                   TCompanyShopSettingEditResponse a;
                   CompanySettingService::proc_SaveRestCompanyShopSettingEdit(r, a);
                   return a.header;
                 }});
  all.push_back({"shop create", "SHOP_CREATE_REQUEST", R"({"no":1009})", "", [] {
                   TShopCreateRequest r;
                   r.body.companyNo = 300;
                   r.body.name = QStringLiteral("새매장");
                   TShopCreateResponse a;
                   ShopService::proc_SaveRestShopCreate(r, a);
                   return a.header;
                 }});
  all.push_back({"shop edit", "SHOP_EDIT_REQUEST", R"({"no":1001})", R"({"no":1003})", [] {
                   TShopEditRequest r;
                   r.body.no = 1001;
                   TShopEditResponse a;
                   ShopService::proc_SaveRestShopEdit(r, a);
                   return a.header;
                 }});
  // Recognised by shopNo, where the shop itself goes by "no".
  all.push_back({"shop settings", "SHOP_SETTING_EDIT_REQUEST", R"({"shopNo":1001})", R"({"shopNo":1003})", [] {
                   TShopSettingEditRequest r;
                   r.body.shopNo = 1001;
                   TShopSettingEditResponse a;
                   ShopSettingService::proc_SaveRestShopSettingEdit(r, a);
                   return a.header;
                 }});
  all.push_back({"rider create", "STAFF_CREATE_REQUEST", R"({"no":29})", "", [] {
                   TStaffCreateRequest r;
                   r.body.companyNo = 300;
                   r.body.name = QStringLiteral("새기사");
                   TStaffCreateResponse a;
                   StaffService::proc_SaveRestStaffCreate(r, a);
                   return a.header;
                 }});
  all.push_back({"rider edit", "STAFF_EDIT_REQUEST", R"({"no":21})", R"({"no":22})", [] {
                   TStaffEditRequest r;
                   r.body.no = 21;
                   TStaffEditResponse a;
                   StaffService::proc_SaveRestStaffEdit(r, a);
                   return a.header;
                 }});
  // Recognised by staffNo, as shop settings are by shopNo.
  all.push_back({"rider settings", "STAFF_SETTING_EDIT_REQUEST", R"({"staffNo":21})", R"({"staffNo":22})", [] {
                   TStaffSettingEditRequest r;
                   r.body.staffNo = 21;
                   TStaffSettingEditResponse a;
                   StaffSettingService::proc_SaveRestStaffSetting(r, a);
                   return a.header;
                 }});
  all.push_back({"product create", "PRODUCT_CREATE_REQUEST", R"({"no":51})", "", [] {
                   TProductCreateRequest r;
                   r.body.companyNo = 300;
                   r.body.name = QStringLiteral("헬멧");
                   TProductCreateResponse a;
                   ProductService::proc_SaveRestProductCreate(r, a);
                   return a.header;
                 }});
  all.push_back({"product edit", "PRODUCT_EDIT_REQUEST", R"({"no":50})", R"({"no":52})", [] {
                   TProductEditRequest r;
                   r.body.no = 50;
                   r.body.name = QStringLiteral("헬멧");
                   TProductEditResponse a;
                   ProductService::proc_SaveRestProductEdit(r, a);
                   return a.header;
                 }});
  // The longest of the creates: payer, receiver, period, kind, price and status are all filled in.
  // None of them is in the answer, where the new number 71 is enough.
  all.push_back({"cost create", "COST_CREATE_REQUEST", R"({"no":71})", "", [] {
                   TCostCreateRequest r;
                   r.body.fromCompanyNo = 300;
                   r.body.toStaffNo = 21;
                   r.body.beginDate = QStringLiteral("2026-12-01");
                   r.body.endDate = QStringLiteral("2026-12-31");
                   r.body.kindCode = QStringLiteral("M");
                   r.body.price = 10000;
                   r.body.statusCode = QStringLiteral("Y");
                   TCostCreateResponse a;
                   CostService::proc_SaveRestCostCreate(r, a);
                   return a.header;
                 }});
  // Only number 70 ties the answer to this request; the period and status sent are not repeated in
  // it.
  all.push_back({"cost edit", "COST_EDIT_REQUEST", R"({"no":70})", R"({"no":72})", [] {
                   TCostEditRequest r;
                   r.body.no = 70;
                   r.body.beginDate = QStringLiteral("2026-12-01");
                   r.body.endDate = QStringLiteral("2026-12-31");
                   r.body.statusCode = QStringLiteral("Y");
                   TCostEditResponse a;
                   CostService::proc_SaveRestCostEdit(r, a);
                   return a.header;
                 }});
  // Name and four corners are needed even for a known region, or the routine would refuse it
  // without a request.
  all.push_back({"region edit", "COMPANY_REGION_EDIT_REQUEST", R"({"no":7})", R"({"no":8})", [] {
                   TCompanyRegionEditRequest r;
                   r.body.companyNo = 300;
                   r.body.no = 7;
                   r.body.name = QStringLiteral("역삼 1구역");
                   r.body.points = fourCorners();
                   TCompanyRegionEditResponse a;
                   RegionService::proc_GetRestCompanyRegionEdit(r, a);
                   return a.header;
                 }});
  // The same routine and request code as the edit above; leaving out the number is what makes it a
  // create, and then the answer's 9 is accepted as the new number.
  all.push_back({"region create", "COMPANY_REGION_EDIT_REQUEST", R"({"no":9})", "", [] {
                   TCompanyRegionEditRequest r;
                   r.body.companyNo = 300;
                   r.body.name = QStringLiteral("역삼 2구역");
                   r.body.points = fourCorners();
                   TCompanyRegionEditResponse a;
                   RegionService::proc_GetRestCompanyRegionEdit(r, a);
                   return a.header;
                 }});
  // Carries the address in its parts along with the point, but the answer is matched by number 41.
  all.push_back({"address point", "ADDRESS_LOCATION_EDIT_REQUEST", R"({"no":41})", R"({"no":42})", [] {
                   TAddressLocationEditRequest r;
                   r.body.companyNo = 300;
                   r.body.no = 41;
                   r.body.address = QStringLiteral("서울특별시 강남구 역삼동");
                   r.body.addressBunji = QStringLiteral("823");
                   r.body.addressStreet = QStringLiteral("테헤란로");
                   r.body.addressBuilding = QStringLiteral("152");
                   r.body.lng = 127.03;
                   r.body.lat = 37.5;
                   TAddressLocationEditResponse a;
                   JusoService::proc_SaveRestAddressLocationEdit(r, a);
                   return a.header;
                 }});
  // The account number is given by the answer, so what it shares with the request is the owner,
  // company 300. The bank requests also have their service code set by the caller, which the other
  // entries do not do.
  all.push_back({"virtual account create", "VBANK_CREATE_REQUEST",
                 R"({"vbankAccountNo":"90700000000001","ownerCompanyNo":300})", "", [] {
                   TVbankCreateRequest r;
                   r.header.serviceCode = QStringLiteral("VBANK_CREATE_REQUEST");
                   r.body.companyNo = 300;
                   r.body.vbankCode = QStringLiteral("088");
                   TVbankCreateResponse a;
                   BankService::proc_SetRestVbankCreate(r, a);
                   return a.header;
                 }});
  // Here the account number is known and sent. The other record differs in both account and owner,
  // so this entry does not show which of the two decides.
  all.push_back({"virtual account edit", "VBANK_EDIT_REQUEST",
                 R"({"vbankAccountNo":"90700000000001","ownerStaffNo":21})",
                 R"({"vbankAccountNo":"90700000000002","ownerStaffNo":22})", [] {
                   TVbankEditRequest r;
                   r.header.serviceCode = QStringLiteral("VBANK_EDIT_REQUEST");
                   r.body.staffNo = 21;
                   r.body.acctNo = QStringLiteral("90700000000001");
                   TVbankEditResponse a;
                   BankService::proc_SaveRestVbankEdit(r, a);
                   return a.header;
                 }});
  // A group has no number before the save, so the name ties the answer to the request: the name in
  // sentRecord and the one passed to groupsSave must stay the same. With no other record given,
  // that case is skipped for the three group saves.
  all.push_back({"shop groups", "SHOP_GROUPS_EDIT_REQUEST", R"({"groups":[{"no":5,"name":"지연"}]})", "",
                 groupsSave(ShopGroupService::proc_SaveRestShopGroupsEdit, "지연")});
  all.push_back({"rider groups", "STAFF_GROUPS_EDIT_REQUEST", R"({"groups":[{"no":6,"name":"신입"}]})", "",
                 groupsSave(StaffGroupService::proc_SaveRestStaffGroupsEdit, "신입")});
  all.push_back({"order groups", "ORDER_GROUPS_EDIT_REQUEST", R"({"groups":[{"no":3,"name":"강남"}]})", "",
                 groupsSave(OrderGroupService::proc_SaveRestOrderGroupsEdit, "강남")});
  return all;
}

class SavedRecord : public ServiceTest::StandInFixture {};

TEST_F(SavedRecord, AnAnswerThatIsNotTheRecordSentFailsWithTheUnnamedErrorAfterOneRequest) {
  for (const TSaveRoutine& routine : saveRoutines()) {
    // The group saves are told apart by their answer text, because their empty record is a list of
    // empty groups, not a bare object.
    const bool groups = std::string(routine.sentRecord).find("groups") != std::string::npos;
    struct TCase {
      const char* what;
      Answer answer;
    };
    // Built anew for each routine, as two of the answers carry the routine's own record.
    std::vector<TCase> cases = {
        {"an empty record", Answer::ok(Body::object(groups ? R"({"groups":[{}, {}]})" : "{}"))},
        {"a list of empty objects", Answer::ok(Body::array("[{}, {}]"))},
        {"result code 0 as a number",
         Answer::ok(Body::object(routine.sentRecord)).withHeaderMember("resultCode", "0")},
        {"no result code", Answer::ok(Body::object(routine.sentRecord)).withoutHeaderMember("resultCode")},
    };
    // Creates and group saves have no such text and run four cases; the edits and settings run
    // five.
    if (!std::string(routine.otherRecord).empty())
      cases.push_back({"another record", Answer::ok(Body::object(routine.otherRecord))});
    for (const TCase& c : cases) {
      SCOPED_TRACE(std::string(routine.name) + ": " + c.what);
      // Without this the count below would include the requests of earlier cases.
      server_.clearReceived();
      server_.script(routine.serviceCode, c.answer);
      const THeader header = routine.save();
      EXPECT_NE(header.resultCode, QStringLiteral("0000"));
      // The text shown to the user is compared, which ties each of these failures to the same
      // unnamed error.
      EXPECT_EQ(func_ResultText(header), QStringLiteral("지정되지 않은 오류입니다."));
      // One request exactly: zero would mean that the routine refused locally, and two that it
      // tried again after the bad answer.
      EXPECT_EQ(server_.receivedAll().size(), 1u);
    }
    // The record that was sent stands.
    SCOPED_TRACE(routine.name);
    // The counterpart to the cases above: the same call with the right answer succeeds, so they
    // failed because of their answers and not because of a faulty request.
    server_.script(routine.serviceCode, Answer::ok(Body::object(routine.sentRecord)));
    EXPECT_EQ(routine.save().resultCode, QStringLiteral("0000"));
  }
}

}  // namespace
