// The three fee-table units against the stand-in: the bodies each request
// sends (keys, order, types), the local refusals, and the tables read from
// list, edit and remove answers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ServiceTestSupport.h"
#include "services/CompanyDistanceService.h"
#include "services/CompanyManageAccService.h"
#include "services/CompanyManageCallService.h"

using ServiceTest::StandInFixture;
using standin::Answer;
using standin::Body;

namespace {

// A routine called with a fresh response.
template <class Routine>
struct TRoutineTypes;
// Matches a routine that returns nothing and takes a request and then a response by reference.
// When the first parameter is a const reference, Request is deduced as that reference type, and
// the extra const and & written in ask() collapse into it, so both ways of passing the request
// work. Another signature finds just the undefined primary template and fails to compile.
template <class Request, class Response>
struct TRoutineTypes<void (*)(Request, Response&)> {
  using TRequest = Request;
  using TResponse = Response;
};
// The request type follows from the routine and not from the argument, which is what lets callers
// pass bare braces: {{}, {companyNo}} gives a default header and a body built from the number. The
// response is created here, so it holds what the routine itself wrote and nothing from an earlier
// call.
template <auto routine>
auto ask(const typename TRoutineTypes<decltype(routine)>::TRequest& request) {
  typename TRoutineTypes<decltype(routine)>::TResponse response;
  routine(request, response);
  return response;
}

// One request of a unit: the call, and either the body that arrives or the
// local answer (no traffic).
struct TRequestCase {
  const char* what;
  // Deferred so that the test can clear the record and set the answer before the request runs;
  // cases() builds the whole list before the first call.
  std::function<THeader()> call;
  // The request's code, used both to set the answer and to look up the body that arrived.
  const char* code;
  // Also selects the checks: null means a local refusal, and then refusedAs and message must both
  // be set, because they are compared without a null check.
  const char* sent = nullptr;      // the recorded body
  const char* refusedAs = nullptr;  // the local answer's serviceCode
  const char* message = nullptr;
};

// One step without a number and one numbered 41, so a single edit shows both forms. The expected
// bodies leave "no" out of the first and write it for the second. The fees 200 and 100.5 show that
// a whole number is written without a decimal point and a fraction is kept.
TCompanyManageDetails manageSteps() {
  TCompanyManageDetailDto fresh;
  fresh.toCall = 100;
  fresh.fee = 200;
  TCompanyManageDetailDto kept;
  kept.no = 41;
  kept.toCall = 300;
  kept.fee = 100.5;
  return {fresh, kept};
}

// The same edit for both management-fee kinds.
template <class Form>
Form manageForm(qint32 companyNo, qint32 no) {
  Form form;
  form.companyNo = companyNo;
  form.no = no;
  form.name = QStringLiteral("누적");
  form.details = manageSteps();
  return form;
}

// Adapts the distance routines to the names the typed tests use: Table, the codes and keys, maxOf,
// info, edit, remove and cases. A unit added to Units needs the same set. This one has no refusal
// case: a company or table number of 0 is sent as it is.
struct DistanceUnit {
  using Table = TCompanyDistanceDto;
  static constexpr const char* infoCode = "COMPANY_DISTANCES_INFO_REQUEST";
  static constexpr const char* editCode = "COMPANY_DISTANCE_EDIT_REQUEST";
  static constexpr const char* listKey = "distances";
  static constexpr const char* maxKey = "maxDistance";
  static qint32 maxOf(const Table& t) { return t.maxDistance; }

  // The list is copied whatever the result code, and it replaces the caller's list instead of
  // adding to it, so one variable can be reused for several reads.
  static THeader info(qint32 companyNo, QList<Table>* tables = nullptr) {
    const auto response = ask<&CompanyDistanceService::proc_GetRestDistancesInfo>({{}, {companyNo}});
    if (tables) *tables = response.body.distances;
    return response.header;
  }
  // The table number is left unset, which makes this a new table. The second step carries 31 and a
  // perDistance, so the body shows a new and an existing step side by side.
  static THeader edit(Table* table = nullptr) {
    TCompanyDistanceEditRequest request;
    request.body.companyNo = 300;
    request.body.name = QStringLiteral("기본거리");
    request.body.maxDistance = 10;
    TCompanyDistanceDetailDto fresh;
    fresh.toDistance = 2;
    fresh.fee = 3000;
    TCompanyDistanceDetailDto kept;
    kept.no = 31;
    kept.toDistance = 5;
    kept.perDistance = 1;
    kept.fee = 500.5;
    request.body.details = {fresh, kept};
    TCompanyDistanceEditResponse response;
    CompanyDistanceService::proc_SaveRestDistanceEdit(request, response);
    // Copied on failure too, so that the caller can see whether a refused edit left anything in
    // the response.
    if (table) *table = response.body;
    return response.header;
  }
  static THeader remove(qint32 no) {
    return ask<&CompanyDistanceService::proc_SaveRestDistanceRemove>({{}, {no}}).header;
  }
  // Bodies are compared as text, so key order and number format count. A new table omits its own
  // "no", while its new step still writes "no":0, unlike the steps of the two management-fee
  // units.
  static std::vector<TRequestCase> cases() {
    return {
        {"list for company 0 goes out", [] { return info(0); }, infoCode, R"({"companyNo":0})"},
        {"new table: no table no, every step carries no", [] { return edit(); }, editCode,
         R"({"companyNo":300,"name":"기본거리","maxDistance":10,"details":[{"no":0,"toDistance":2,"perDistance":0,"fee":3000},{"no":31,"toDistance":5,"perDistance":1,"fee":500.5}]})"},
        {"changed table without steps, company 0",
         [] {
           // Just the table number is set, which shows what an otherwise blank form sends:
           // companyNo 0, an empty name, maxDistance 0 and an empty details array are written out
           // and not dropped.
           TCompanyDistanceEditForm form;
           form.no = 3;
           return ask<&CompanyDistanceService::proc_SaveRestDistanceEdit>({{}, form}).header;
         },
         editCode, R"({"companyNo":0,"no":3,"name":"","maxDistance":0,"details":[]})"},
        {"remove of no 0 goes out",
         [] { return remove(0); },
         "COMPANY_DISTANCE_REMOVE_REQUEST", R"({"no":0})"},
    };
  }
};

// The strictest of the three units: a list or edit for company 0 and a remove of number 0 are
// answered locally, with the response's service code and a message that names the absent value in
// brackets.
struct ManageAccUnit {
  using Table = TCompanyManageAccDto;
  static constexpr const char* infoCode = "COMPANY_MANAGE_ACCS_INFO_REQUEST";
  static constexpr const char* editCode = "COMPANY_MANAGE_ACC_EDIT_REQUEST";
  static constexpr const char* listKey = "manageAccs";
  static constexpr const char* maxKey = "maxCall";
  static qint32 maxOf(const Table& t) { return t.maxCall; }

  static THeader info(qint32 companyNo, QList<Table>* tables = nullptr) {
    const auto response = ask<&CompanyManageAccService::proc_GetRestManageAccsInfo>({{}, {companyNo}});
    if (tables) *tables = response.body.manageAccs;
    return response.header;
  }
  static THeader edit(qint32 companyNo, qint32 no, Table* table = nullptr) {
    TCompanyManageAccEditForm form = manageForm<TCompanyManageAccEditForm>(companyNo, no);
    // Set on purpose although the expected edit body has no maxCall; with the field left at its
    // default, the case could not show that a real value is held back.
    form.maxCall = 300;
    const auto response = ask<&CompanyManageAccService::proc_SaveRestCompanyManageAccEdit>({{}, form});
    if (table) *table = response.body;
    return response.header;
  }
  // Gives the typed tests the same one-argument call as DistanceUnit. Company 300 passes the local
  // check, and number 0 makes it a new table.
  static THeader edit(Table* table = nullptr) { return edit(300, 0, table); }
  static THeader remove(qint32 no) {
    return ask<&CompanyManageAccService::proc_SaveRestCompanyManageAccRemove>({{}, {no}}).header;
  }
  static std::vector<TRequestCase> cases() {
    return {
        {"list for company 0 refused", [] { return info(0); }, infoCode, nullptr,
         "COMPANY_MANAGE_ACCS_INFO_RESPONSE", "필수정보가 없습니다.[업체번호]"},
        {"list", [] { return info(300); }, infoCode, R"({"companyNo":300})"},
        {"new step carries no no, maxCall not sent", [] { return edit(300, 4); }, editCode,
         R"({"companyNo":300,"no":4,"name":"누적","details":[{"toCall":100,"fee":200},{"no":41,"toCall":300,"fee":100.5}]})"},
        {"edit for company 0 refused", [] { return edit(0, 4); }, editCode, nullptr,
         "COMPANY_MANAGE_ACC_EDIT_RESPONSE", "필수정보가 없습니다.[업체번호]"},
        {"remove of no 0 refused", [] { return remove(0); }, "COMPANY_MANAGE_ACC_REMOVE_REQUEST", nullptr,
         "COMPANY_MANAGE_ACC_REMOVE_RESPONSE", "필수정보가 없습니다.[번호]"},
        {"remove", [] { return remove(4); }, "COMPANY_MANAGE_ACC_REMOVE_REQUEST", R"({"no":4})"},
    };
  }
};

// Sits between the other two in its checks: the list for company 0 goes out as in DistanceUnit,
// but an edit for company 0 and a remove of number 0 are refused locally as in ManageAccUnit.
struct ManageCallUnit {
  using Table = TCompanyManageCallDto;
  static constexpr const char* infoCode = "COMPANY_MANAGE_CALLS_INFO_REQUEST";
  static constexpr const char* editCode = "COMPANY_MANAGE_CALL_EDIT_REQUEST";
  static constexpr const char* listKey = "manageCalls";
  static constexpr const char* maxKey = "maxCall";
  static qint32 maxOf(const Table& t) { return t.maxCall; }

  static THeader info(qint32 companyNo, QList<Table>* tables = nullptr) {
    const auto response = ask<&CompanyManageCallService::proc_GetRestCompanyManageCallsInfo>({{}, {companyNo}});
    if (tables) *tables = response.body.manageCalls;
    return response.header;
  }
  static THeader edit(qint32 companyNo, qint32 no, Table* table = nullptr) {
    const auto response = ask<&CompanyManageCallService::proc_SaveRestCompanyManageCallEdit>(
        {{}, manageForm<TCompanyManageCallEditForm>(companyNo, no)});
    if (table) *table = response.body;
    return response.header;
  }
  static THeader edit(Table* table = nullptr) { return edit(300, 0, table); }
  static THeader remove(qint32 no) {
    return ask<&CompanyManageCallService::proc_SaveRestCompanyManageCallRemove>({{}, {no}}).header;
  }
  // The first edit uses table number 0, so "no" is absent both from the table and from its first
  // step; step 41 keeps its number.
  static std::vector<TRequestCase> cases() {
    return {
        {"list for company 0 goes out", [] { return info(0); }, infoCode, R"({"companyNo":0})"},
        {"new table and new step carry no no", [] { return edit(300, 0); }, editCode,
         R"({"companyNo":300,"name":"누적","details":[{"toCall":100,"fee":200},{"no":41,"toCall":300,"fee":100.5}]})"},
        {"edit for company 0 refused", [] { return edit(0, 5); }, editCode, nullptr,
         "COMPANY_MANAGE_CALL_EDIT_RESPONSE", "필수정보가 없습니다.[업체번호]"},
        {"remove of no 0 refused", [] { return remove(0); }, "COMPANY_MANAGE_CALL_REMOVE_REQUEST", nullptr,
         "COMPANY_MANAGE_CALL_REMOVE_RESPONSE", "필수정보가 없습니다.[번호]"},
        {"remove", [] { return remove(5); }, "COMPANY_MANAGE_CALL_REMOVE_REQUEST", R"({"no":5})"},
    };
  }
};

// The fixture itself is the same for each unit; the tests reach the unit through TypeParam.
// Because the base class depends on that parameter, inherited members need this-> in the test
// bodies.
template <class Unit>
class CompanyFeeTablesTest : public StandInFixture {};

using Units = ::testing::Types<DistanceUnit, ManageAccUnit, ManageCallUnit>;
TYPED_TEST_SUITE(CompanyFeeTablesTest, Units);

TYPED_TEST(CompanyFeeTablesTest, RequestsSendTheirBodiesOrAnswerLocally) {
  for (const TRequestCase& c : TypeParam::cases()) {
    SCOPED_TRACE(c.what);
    // Without this, a refused case that follows a sent one would find the earlier request in the
    // record and fail its check for no traffic.
    this->server_.clearReceived();
    // Set for the refused cases too: if such a request did go out, it would come back as "0000"
    // and fail the checks below instead of passing as an error.
    this->server_.answerAlways(c.code, Answer::ok(Body::object("{}")));
    const THeader header = c.call();
    if (c.sent) {
      EXPECT_EQ(this->sentBody(c.code), c.sent);
      EXPECT_EQ(header.resultCode, "0000");
    } else {
      EXPECT_TRUE(this->server_.receivedAll().empty());
      EXPECT_EQ(header.serviceCode, c.refusedAs);
      EXPECT_EQ(header.resultCode, "9999");
      EXPECT_EQ(header.resultMessage, QString::fromUtf8(c.message));
    }
  }
}

TYPED_TEST(CompanyFeeTablesTest, ListReadsTablesWithStepsAndTheirTextInServerOrder) {
  const std::string max = TypeParam::maxKey;
  // For distances the answer becomes
  // {"distances":[{"no":7,...,"maxDistance":9},{"no":"3",...,"maxDistance":4}]}. The second table
  // sends its number as text and has no steps, so both looser forms are read in the same pass.
  this->server_.script(
      TypeParam::infoCode,
      Answer::ok(Body::object(std::string(R"({")") + TypeParam::listKey + R"(":[{"no":7,"name":"가","details":[{"no":1,"fee":100}],")" +
                              max + R"(":9},{"no":"3","name":"나",")" + max + R"(":4}]})")));
  QList<typename TypeParam::Table> tables;
  const THeader header = TypeParam::info(300, &tables);
  EXPECT_EQ(header.resultCode, "0000");
  ASSERT_EQ(tables.size(), 2);
  EXPECT_EQ(tables[0].no, 7);
  EXPECT_EQ(tables[0].name, "가");
  EXPECT_EQ(TypeParam::maxOf(tables[0]), 9);
  ASSERT_EQ(tables[0].details.size(), 1);
  EXPECT_EQ(tables[0].details[0].no, 1);
  EXPECT_DOUBLE_EQ(tables[0].details[0].fee, 100);
  // The steps are kept twice, as records and as the compact JSON text of the array that was sent.
  EXPECT_EQ(tables[0].viewDetails, R"([{"no":1,"fee":100}])");
  // A table without "details": no steps and no text.
  EXPECT_EQ(tables[1].no, 3);
  EXPECT_TRUE(tables[1].details.isEmpty());
  EXPECT_EQ(tables[1].viewDetails, "");
  // Neither the number sent as text nor the absent steps count as a reading error.
  EXPECT_EQ(ServiceTest::errorLog(), "");
}

TYPED_TEST(CompanyFeeTablesTest, EditAnswerIsTheTableAndAFailureKeepsItEmpty) {
  // An edit answer carries the table as the body itself, not under the list key.
  this->server_.script(TypeParam::editCode,
                       Answer::ok(Body::object(R"({"no":12,"name":"저장됨","details":[{"no":120},{"no":121}]})")));
  typename TypeParam::Table saved;
  EXPECT_EQ(TypeParam::edit(&saved).resultCode, "0000");
  EXPECT_EQ(saved.no, 12);
  EXPECT_EQ(saved.details.size(), 2);
  EXPECT_EQ(saved.viewDetails, R"([{"no":120},{"no":121}])");

  // The failed answer carries a table number on purpose: refused.no staying 0 shows that the body
  // of a failure is not read.
  this->server_.script(TypeParam::editCode, Answer::fail("1001", "이름이 중복됩니다.", Body::object(R"({"no":13})")));
  typename TypeParam::Table refused;
  const THeader header = TypeParam::edit(&refused);
  EXPECT_EQ(header.resultCode, "1001");
  EXPECT_EQ(header.resultMessage, "이름이 중복됩니다.");
  EXPECT_EQ(refused.no, 0);
}

// The demo agency serves the lists from its data and keeps edits for the run.
template <class Unit>
class CompanyFeeTablesDemoTest : public ServiceTest::DemoFixture {};

TYPED_TEST_SUITE(CompanyFeeTablesDemoTest, Units);

// The steps build on each other: list, save a new table, find it at the end of the list, remove
// it, then remove it again. Sizes are compared with the first list, so the test does not depend on
// how many tables the demo data holds.
TYPED_TEST(CompanyFeeTablesDemoTest, DemoAgencyListsNumbersKeepsAndRemovesTables) {
  using Table = typename TypeParam::Table;
  QList<Table> before;
  ASSERT_EQ(TypeParam::info(300, &before).resultCode, "0000");
  ASSERT_FALSE(before.isEmpty());
  for (const Table& t : before) {
    EXPECT_GT(t.no, 0);
    EXPECT_FALSE(t.name.isEmpty());
    EXPECT_FALSE(t.details.isEmpty());
    EXPECT_TRUE(t.viewDetails.startsWith(QStringLiteral("[{\"no\":"))) << t.viewDetails.toStdString();
  }

  Table saved;
  ASSERT_EQ(TypeParam::edit(&saved).resultCode, "0000");
  EXPECT_GT(saved.no, 0);
  ASSERT_EQ(saved.details.size(), 2);
  EXPECT_GT(saved.details[0].no, 0);  // the new step got a number
  // The edit sends one step without a number and one with its own; the number given to the new
  // step must not collide with the other.
  EXPECT_NE(saved.details[0].no, saved.details[1].no);

  QList<Table> after;
  TypeParam::info(300, &after);
  ASSERT_EQ(after.size(), before.size() + 1);
  EXPECT_EQ(after.last().no, saved.no);
  EXPECT_EQ(after.last().name, saved.name);

  EXPECT_EQ(TypeParam::remove(static_cast<qint32>(saved.no)).resultCode, "0000");
  TypeParam::info(300, &after);
  EXPECT_EQ(after.size(), before.size());
  // The second remove of the same number must fail, which shows that the first one took the table
  // out.
  EXPECT_EQ(TypeParam::remove(static_cast<qint32>(saved.no)).resultCode, "0012");
  EXPECT_TRUE(this->server_.unscripted().empty());
}

}  // namespace
