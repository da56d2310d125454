#pragma once
// The three kinds of company fee table (distance tariffs, accumulated and
// per-order management fees) are served alike: a list by company, an edit
// and a remove, and a table reader with its step reader. One template does it
// for every kind; a traits record says what is a kind's own (codes, keys,
// step fields, when `no` goes out, which requests are refused locally).
//
//   void proc_GetRestDistancesInfo(TCompanyDistancesInfoRequest request, TCompanyDistancesInfoResponse& response) {
//     TFeeTables<TDistanceTraits>::info(request.body, response.header, response.body.distances);
//   }
//
// The readers are also used by the shop-setting copies of CompanyService,
// under other routine names and policies, without `viewDetails` (and the
// per-order copy without `maxCall`): TTableReading says which.

#include <QList>
#include <QString>
#include <type_traits>

#include "dto/CompanyFeeDto.h"
#include "services/ServiceFrame.h"

namespace CompanyFeeTables {

using ApiUtils::JsonObject;
using ServiceFrame::TBody;
using ServiceFrame::TReader;
using ServiceFrame::TRoutine;
using ServiceFrame::TSend;

// Who reads a table and its steps, and which members.
struct TTableReading {
  TRoutine table;
  TRoutine step;
  bool withMax = true;
  bool withViewDetails = true;
};

// Refusal texts of the fee tables.
inline constexpr const char* missingCompany = "필수정보가 없습니다.[업체번호]";
inline constexpr const char* missingNo = "필수정보가 없습니다.[번호]";

struct TDistanceTraits {
  using Table = TCompanyDistanceDto;
  using Step = TCompanyDistanceDetailDto;
  using EditForm = TCompanyDistanceEditForm;

  static constexpr const char* unit = "CompanyDistanceService";
  static constexpr const char* infoRoutine = "proc_GetRestDistancesInfo";
  static constexpr const char* editRoutine = "proc_SaveRestDistanceEdit";
  static constexpr const char* removeRoutine = "proc_SaveRestDistanceRemove";
  static constexpr const char* tableRoutine = "proc_GetDistance";
  static constexpr const char* stepRoutine = "proc_GetDistanceDetail";

  static constexpr const char* infoCode = "COMPANY_DISTANCES_INFO_REQUEST";
  static constexpr const char* editCode = "COMPANY_DISTANCE_EDIT_REQUEST";
  static constexpr const char* removeCode = "COMPANY_DISTANCE_REMOVE_REQUEST";
  static constexpr const char* listKey = "distances";

  // Local refusals: company 0 for the list and the edit, no 0 for the remove.
  static constexpr bool infoNeedsCompany = false;
  static constexpr bool editNeedsCompany = false;
  static constexpr bool removeNeedsNo = false;

  static constexpr const char* maxKey = "maxDistance";
  static constexpr auto maxField = &Table::maxDistance;
  // The edit sends the form's maximum.
  static constexpr auto editMax = &EditForm::maxDistance;
  // Every step carries its `no`, 0 for a new step.
  static constexpr TSend stepNo = TSend::Always;

  static void readStepFields(TReader& r, Step& s) {
    r.integer("toDistance", s.toDistance).integer("perDistance", s.perDistance).amount("fee", s.fee);
  }
  static void buildStepFields(TBody& b, const Step& s) {
    b.integer("toDistance", s.toDistance).integer("perDistance", s.perDistance).amount("fee", s.fee);
  }
};

// What both management-fee kinds share.
struct TManageTraitsBase {
  using Step = TCompanyManageDetailDto;

  static constexpr bool infoNeedsCompany = false;
  static constexpr bool editNeedsCompany = true;
  static constexpr bool removeNeedsNo = true;

  static constexpr const char* maxKey = "maxCall";
  static constexpr auto maxField = &TCompanyManageFeeDto::maxCall;
  // The edit sends no maximum.
  static constexpr std::nullptr_t editMax = nullptr;
  // A step without `no` is a new step.
  static constexpr TSend stepNo = TSend::WhenSet;

  static void readStepFields(TReader& r, Step& s) { r.integer("toCall", s.toCall).amount("fee", s.fee); }
  static void buildStepFields(TBody& b, const Step& s) { b.integer("toCall", s.toCall).amount("fee", s.fee); }
};

struct TManageAccTraits : TManageTraitsBase {
  using Table = TCompanyManageAccDto;
  using EditForm = TCompanyManageAccEditForm;

  static constexpr const char* unit = "CompanyManageAccService";
  static constexpr const char* infoRoutine = "proc_GetRestManageAccsInfo";
  static constexpr const char* editRoutine = "proc_SaveRestCompanyManageAccEdit";
  static constexpr const char* removeRoutine = "proc_SaveRestCompanyManageAccRemove";
  static constexpr const char* tableRoutine = "proc_GetCompanyManageAcc";
  static constexpr const char* stepRoutine = "proc_GetCompanyManageAccDetail";

  static constexpr const char* infoCode = "COMPANY_MANAGE_ACCS_INFO_REQUEST";
  static constexpr const char* editCode = "COMPANY_MANAGE_ACC_EDIT_REQUEST";
  static constexpr const char* removeCode = "COMPANY_MANAGE_ACC_REMOVE_REQUEST";
  static constexpr const char* listKey = "manageAccs";

  static constexpr bool infoNeedsCompany = true;
};

struct TManageCallTraits : TManageTraitsBase {
  using Table = TCompanyManageCallDto;
  using EditForm = TCompanyManageCallEditForm;

  static constexpr const char* unit = "CompanyManageCallService";
  static constexpr const char* infoRoutine = "proc_GetRestCompanyManageCallsInfo";
  static constexpr const char* editRoutine = "proc_SaveRestCompanyManageCallEdit";
  static constexpr const char* removeRoutine = "proc_SaveRestCompanyManageCallRemove";
  static constexpr const char* tableRoutine = "proc_GetCompanyManageCall";
  static constexpr const char* stepRoutine = "proc_GetCompanyManageCallDetail";

  static constexpr const char* infoCode = "COMPANY_MANAGE_CALLS_INFO_REQUEST";
  static constexpr const char* editCode = "COMPANY_MANAGE_CALL_EDIT_REQUEST";
  static constexpr const char* removeCode = "COMPANY_MANAGE_CALL_REMOVE_REQUEST";
  static constexpr const char* listKey = "manageCalls";
};

template <class Traits>
struct TFeeTables {
  using Table = typename Traits::Table;
  using Step = typename Traits::Step;
  using EditForm = typename Traits::EditForm;

  // The kind's own unit: every member, errors to the error routine.
  static TTableReading ownReading() {
    return {TRoutine(Traits::unit, Traits::tableRoutine), TRoutine(Traits::unit, Traits::stepRoutine)};
  }

  static void readStep(const JsonObject& object, Step& target, const TRoutine& routine) {
    ServiceFrame::proc_Read(object, routine, [&](TReader& r) {
      r.integer("no", target.no);
      Traits::readStepFields(r, target);
    });
  }

  // `no`, `name`, the maximum, the "details" steps in order, then
  // `viewDetails` as the compact text of "details".
  static void readTable(const JsonObject& object, Table& target, const TTableReading& reading) {
    ServiceFrame::proc_Read(object, reading.table, [&](TReader& r) {
      r.integer("no", target.no).text("name", target.name);
      if (reading.withMax) r.integer(Traits::maxKey, target.*Traits::maxField);
      r.list("details", target.details,
             [&](const JsonObject& step, Step& item) { readStep(step, item, reading.step); });
      if (reading.withViewDetails) r.arrayText("details", target.viewDetails);
    });
  }
  static void readTable(const JsonObject& object, Table& target) { readTable(object, target, ownReading()); }

  static void info(const TCompanyFeeTablesInfoParams& params, THeader& header, QList<Table>& tables) {
    if (Traits::infoNeedsCompany && params.companyNo == 0) return refuse(header, Traits::infoCode, missingCompany);
    ServiceFrame::proc_Post(
        {Traits::unit, Traits::infoRoutine}, QString::fromLatin1(Traits::infoCode),
        [&](TBody& body) { body.integer("companyNo", params.companyNo, TSend::Always); }, header,
        [&](const JsonObject& body) {
          ServiceFrame::proc_ReadArray(body, Traits::listKey, tables,
                                       [](const JsonObject& element, Table& table) { readTable(element, table); });
        });
  }

  static void edit(const EditForm& form, THeader& header, Table& table) {
    if (Traits::editNeedsCompany && form.companyNo == 0) return refuse(header, Traits::editCode, missingCompany);
    ServiceFrame::proc_Post(
        {Traits::unit, Traits::editRoutine}, QString::fromLatin1(Traits::editCode),
        [&](TBody& body) {
          body.setDefaultSend(TSend::Always);
          body.integer("companyNo", form.companyNo).integer("no", form.no, TSend::WhenSet).text("name", form.name);
          if constexpr (!std::is_null_pointer_v<std::remove_cv_t<decltype(Traits::editMax)>>) {
            body.integer(Traits::maxKey, form.*Traits::editMax);
          }
          body.objects("details", form.details, [](TBody& element, const Step& step) {
            element.integer("no", step.no, Traits::stepNo);
            Traits::buildStepFields(element, step);
          });
        },
        header, [&](const JsonObject& body) { readTable(body, table); });
  }

  static void remove(const TCompanyFeeTableRemoveParams& params, THeader& header, Table& table) {
    if (Traits::removeNeedsNo && params.no == 0) return refuse(header, Traits::removeCode, missingNo);
    ServiceFrame::proc_Post(
        {Traits::unit, Traits::removeRoutine}, QString::fromLatin1(Traits::removeCode),
        [&](TBody& body) { body.integer("no", params.no, TSend::Always); }, header,
        [&](const JsonObject& body) { readTable(body, table); });
  }

 private:
  static void refuse(THeader& header, const char* requestCode, const char* message) {
    ServiceFrame::proc_Refuse(header, ServiceFrame::func_AnswerCode(QString::fromLatin1(requestCode)),
                              QString::fromUtf8(message));
  }
};

}  // namespace CompanyFeeTables
