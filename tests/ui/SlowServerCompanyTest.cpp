// The slow-server table of the company windows: every request they send,
// answered late by the stand-in (held 3 s), keeps the main thread free, is
// sent once however often the manager clicks meanwhile, and its answer
// arrives; a window closed while its request is out gets nothing.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "GridTestSupport.h"
#include "SlowServerFixture.h"
#include "ui/company/CompanyCreateFrm.h"
#include "ui/company/CompanyListFrm.h"
#include "ui/company/CompanyMiniFrm.h"
#include "ui/company/CompanyParentChangeFrm.h"
#include "ui/company/CompanySettingPlans.h"
#include "ui/company/CompanySettingFrm.h"
#include "ui/company/CompanyStatusFrm.h"
#include "ui/company/CostManageFrm.h"
#include "ui/company/DepositFrm.h"
#include "ui/company/GroupListFrm.h"
#include "ui/company/RentCreateFrm.h"
#include "ui/company/RentManageFrm.h"
#include "ui/company/ShareCompanyListFrm.h"
#include "ui/company/TaxCertFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/AmountEdit.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormTag.h"

namespace {

using SlowServer::TCase;
using SlowServer::TFixture;
using SlowServer::TRow;
using SlowServer::as;
using SlowServer::hasAlert;

// --- lists and pickers ------------------------------------------------------------

class SlowServerCompanyLists : public TFixture {};
// Each table in this file has a fixture class of its own, because googletest ties an instantiation
// to one suite name; the instantiation after the array has to name this same class.
SLOW_SERVER_TABLE(SlowServerCompanyLists)

const TCase lists[] = {
    {"CompanyList_Search",
     [](TFixture& f) {
       f.loginBranch();
       // A row holds the window's class name, the request code to be followed, a function that
       // makes the window, the action that sends the request and a check that tells when its
       // answer has been handled. Here the window is already shown when it is handed over, so the
       // click is the action, and the search button being enabled again is the end.
       return TRow{"TCompanyListF", "COMPANY_SEARCH_REQUEST", [] { return TFixture::shown(new TCompanyListF); },
                   [](QWidget* w) { proc_Click(as<TCompanyListF>(w).btn_search); },
                   [](QWidget* w) { return as<TCompanyListF>(w).btn_search->isEnabled(); }};
     }},
    {"CompanyPicker_Search",
     [](TFixture& f) {
       f.loginBranch();
       return TRow{"TCompanyMiniF", "COMPANY_SEARCH_REQUEST", [] { return TFixture::shown(new TCompanyMiniF); },
                   [](QWidget* w) { proc_Click(as<TCompanyMiniF>(w).btn_search); },
                   [](QWidget* w) { return as<TCompanyMiniF>(w).btn_search->isEnabled(); }};
     }},
    {"ShareCompanyPicker_Search",
     [](TFixture& f) {
       f.loginBranch();
       return TRow{"TShareCompanyListF", "COMPANY_SEARCH_REQUEST",
                   [] {
                     // The company number and name go in before the window is shown, the search
                     // text after it. shown() hands the window back with its own type, so
                     // edt_searchValue can be reached straight from its result.
                     auto* w = new TShareCompanyListF;
                     w->edt_companyNo->setText(QStringLiteral("200"));
                     w->edt_companyName->setText(QStringLiteral("강남지사"));
                     TFixture::shown(w)->edt_searchValue->setText(QStringLiteral("지사"));
                     return w;
                   },
                   [](QWidget* w) { proc_Click(as<TShareCompanyListF>(w).btn_search); },
                   [](QWidget* w) { return as<TShareCompanyListF>(w).btn_search->isEnabled(); }};
     }},
    {"ParentChange_List",
     [](TFixture& f) {
       f.login("Q", 100, "타르셀 운영본사");
       return TRow{"TCompanyParentChangeF", "COMPANY_SEARCH_REQUEST",
                   [] {
                     // The window is handed back hidden on purpose: the list request goes out when
                     // the window is shown, and show() is this row's action. Showing it here would
                     // send the request too early.
                     auto* w = new TCompanyParentChangeF;
                     w->edt_parentCompanyNo->setText(QStringLiteral("200"));
                     w->edt_companyNo->setText(QStringLiteral("300"));
                     return w;
                   },
                   [](QWidget* w) { w->show(); },
                   [](QWidget* w) {
                     // The list counts as arrived when the number column of grid row 1 holds text.
                     // The column is taken from companySearchCols() and not written as a fixed
                     // index, so the check follows the window's own column layout.
                     auto& p = as<TCompanyParentChangeF>(w);
                     return !p.cg_companyList->cells(p.companySearchCols().no, 1).isEmpty();
                   }};
     }},
    {"ParentChange_Save",
     [](TFixture& f) {
       f.login("Q", 100, "타르셀 운영본사");
       // The window of the row before, but shown while it is being prepared, so that the list
       // request is no longer the one under test and the save click is. A finished save is seen by
       // the window no longer being visible.
       return TRow{"TCompanyParentChangeF", "COMPANY_EDIT_REQUEST",
                   [] {
                     auto* w = new TCompanyParentChangeF;
                     w->edt_parentCompanyNo->setText(QStringLiteral("200"));  // ticked when the list is in
                     w->edt_companyNo->setText(QStringLiteral("300"));
                     return TFixture::shown(w);
                   },
                   [](QWidget* w) { proc_Click(as<TCompanyParentChangeF>(w).btn_save); },
                   [](QWidget* w) { return !w->isVisible(); }};
     }},
    {"CompanyStatus_Settings",
     [](TFixture& f) {
       f.loginBranch();
       // This row and the next open the window in the same way and both act by show(), which sends
       // the settings request and the shares request. Each row follows one of the two and watches
       // a different control; for the settings it is cb_rainYn becoming enabled.
       return TRow{"TCompanyStatusF", "COMPANY_SETTING_INFO_REQUEST",
                   [] {
                     auto* w = new TCompanyStatusF;
                     w->edt_companyNo->setText(QStringLiteral("200"));
                     w->edt_companyName->setText(QStringLiteral("강남지사"));
                     return w;
                   },
                   [](QWidget* w) { w->show(); },
                   [](QWidget* w) { return as<TCompanyStatusF>(w).cb_rainYn->isEnabled(); }};
     }},
    {"CompanyStatus_Shares",
     [](TFixture& f) {
       f.loginBranch();
       // The shares answer is seen on pnl_button. isHidden() looks at the panel's own flag,
       // whereas isVisible() would also depend on every parent widget being shown.
       return TRow{"TCompanyStatusF", "COMPANY_SETTING_SHARES_INFO_REQUEST",
                   [] {
                     auto* w = new TCompanyStatusF;
                     w->edt_companyNo->setText(QStringLiteral("200"));
                     w->edt_companyName->setText(QStringLiteral("강남지사"));
                     return w;
                   },
                   [](QWidget* w) { w->show(); },
                   [](QWidget* w) { return !as<TCompanyStatusF>(w).pnl_button->isHidden(); }};
     }},
    {"CompanyStatus_Save",
     [](TFixture& f) {
       f.loginBranch();
       // The end of this save is read from the window's alert and not from the window closing, as
       // it is for the parent change.
       return TRow{"TCompanyStatusF", "COMPANY_STATUS_EDIT_REQUEST",
                   [] {
                     auto* w = new TCompanyStatusF;
                     w->edt_companyNo->setText(QStringLiteral("200"));
                     w->edt_companyName->setText(QStringLiteral("강남지사"));
                     return TFixture::shown(w);
                   },
                   [](QWidget* w) { proc_Click(as<TCompanyStatusF>(w).btn_save); },
                   [](QWidget* w) { return hasAlert(as<TCompanyStatusF>(w).Alert); }};
     }},
};
INSTANTIATE_TEST_SUITE_P(Company, SlowServerCompanyLists, testing::ValuesIn(lists), SlowServer::func_CaseName);

// --- the tax certificate -----------------------------------------------------------

class SlowServerTaxCert : public TFixture {
 public:
  // The demo's branch 200 (not a member) or 역삼지점 300 (a member) with its business record.
  void loginFor(const char* kind) {
    // Kind "B" gives company 200 and any other kind gives 300, so loginFor("A") logs in company
    // 300. The kind is wrapped in QLatin1String to compare the text; a bare == between two const
    // char pointers would compare addresses.
    login(kind, QLatin1String(kind) == QLatin1String("B") ? 200 : 300, "강남지사");
    // login() has to run first, since the snapshot is dereferenced here. The line takes a copy of
    // the logged-in staff, and changes to that copy reach the session only when replace() puts it
    // back at the end.
    TStaffDetailDto staff = *loginStaff.snapshot();
    // A reference into the copy, not another copy: the assignments below fill staff.company
    // itself. They must all stand before replace(), or the window would open without the business
    // record.
    TCompanySummaryDto& c = staff.company;
    c.bossName = QStringLiteral("정지사");
    c.businessName = QStringLiteral("타르셀 강남지사");
    c.registrationNo = QStringLiteral("2118100200");
    c.address = QStringLiteral("서울특별시 강남구 논현동");
    c.addressBunji = QStringLiteral("201");
    loginStaff.replace(staff);
  }
  // The join form of the non-member, typed.
  static QWidget* joinForm() {
    // Public and static, so that the table's openers can call it without capturing the fixture.
    // The window is shown before the fields are typed, and both password fields get the same text.
    auto* w = TFixture::shown(new TTaxCertF);
    w->edt_id->setText(QStringLiteral("gangnam01"));
    w->edt_pwd->setText(QStringLiteral("secret1"));
    w->edt_pwd2->setText(QStringLiteral("secret1"));
    return w;
  }
};
SLOW_SERVER_TABLE(SlowServerTaxCert)

bool memberLayout(QWidget* w) { return as<TTaxCertF>(w).pnl_taxCertNone->isVisible(); }

// The first three rows log in as kind "B", company 200, which is not a member and so meets the
// join form. The last logs in as kind "A", company 300, a member who can go directly to the
// certificate button.
const TCase taxCert[] = {
    {"TaxCert_MemberCheck",
     [](TFixture& f) {
       // A table row receives the common TFixture, while loginFor() belongs to the derived class.
       // The static_cast is valid only because this array is instantiated for SlowServerTaxCert
       // alone; used with another suite it would be undefined behaviour.
       static_cast<SlowServerTaxCert&>(f).loginFor("B");
       // The window is returned hidden, as the membership check is sent by show(). For the
       // non-member of this row the answer makes the join form visible.
       return TRow{"TTaxCertF", "TAX_MEMBER_CHECK_REQUEST", [] { return new TTaxCertF; },
                   [](QWidget* w) { w->show(); },
                   [](QWidget* w) { return as<TTaxCertF>(w).pnl_taxMemberJoinForm->isVisible(); }};
     }},
    {"TaxCert_IdCheck",
     [](TFixture& f) {
       static_cast<SlowServerTaxCert&>(f).loginFor("B");
       // This row and the next have the same opener, the same click on the join button and the
       // same end. One click leads to both the id check and the join, and the request code alone
       // decides which of them the row follows.
       return TRow{"TTaxCertF", "TAX_MEMBER_ID_DUPLICATED_REQUEST", [] { return SlowServerTaxCert::joinForm(); },
                   [](QWidget* w) { proc_Click(as<TTaxCertF>(w).btn_taxMemberJoin); }, memberLayout};
     }},
    {"TaxCert_Join",
     [](TFixture& f) {
       static_cast<SlowServerTaxCert&>(f).loginFor("B");
       return TRow{"TTaxCertF", "TAX_MEMBER_JOIN_REQUEST", [] { return SlowServerTaxCert::joinForm(); },
                   [](QWidget* w) { proc_Click(as<TTaxCertF>(w).btn_taxMemberJoin); }, memberLayout};
     }},
    {"TaxCert_CertificatePage",
     [](TFixture& f) {
       static_cast<SlowServerTaxCert&>(f).loginFor("A");
       // The answer leaves its mark outside the window: it is in when an address has been recorded
       // in the fixture's urls_. The check therefore captures f by reference, which holds because
       // the fixture object lives as long as its test.
       return TRow{"TTaxCertF", "TAX_CERT_URL_REQUEST", [] { return TFixture::shown(new TTaxCertF); },
                   [](QWidget* w) { proc_Click(as<TTaxCertF>(w).btn_taxCertUrl); },
                   [&f](QWidget*) { return !f.urls_.opened.isEmpty(); }};
     }},
};
INSTANTIATE_TEST_SUITE_P(Company, SlowServerTaxCert, testing::ValuesIn(taxCert), SlowServer::func_CaseName);

// --- groups and costs ----------------------------------------------------------------

class SlowServerGroupsAndCosts : public TFixture {};
SLOW_SERVER_TABLE(SlowServerGroupsAndCosts)

// The group window of branch 200 on `page`.
TGroupListF* groupWindow(int page) {
  // The page is passed through the window's tag and set together with the company before anything
  // is shown. The window comes back hidden so that the caller decides: groupLoad() makes show()
  // the action, while groupSave() shows it beforehand.
  auto* w = new TGroupListF;
  w->setTag(page);
  w->edt_companyNo->setText(QStringLiteral("200"));
  w->edt_companyName->setText(QStringLiteral("강남지사"));
  w->edt_companyKindCode->setText(QStringLiteral("B"));
  return w;
}

// The three load rows differ only in name and request code. Each opens the shop page and shows it,
// so one opening has to send the shop, staff and order group requests alike, whichever page is in
// front. The save button being enabled marks the end.
TCase groupLoad(const char* name, const char* code) {
  // The code is captured by value because the row function runs long after groupLoad() has
  // returned; a reference to the parameter would dangle by then. The copied pointer stays good
  // since the callers pass string literals.
  return {name, [code](TFixture& f) {
            f.loginBranch();
            return TRow{"TGroupListF", code, [] { return groupWindow(TGroupListF::pgShop); },
                        [](QWidget* w) { w->show(); },
                        [](QWidget* w) { return as<TGroupListF>(w).btn_save->isEnabled(); }};
          }};
}

// Here the page does matter: the same save button sends a different request on each page, for
// example STAFF_GROUPS_EDIT_REQUEST on pgStaff. The page and the code passed in must therefore
// belong together.
TCase groupSave(const char* name, const char* code, int page) {
  return {name, [code, page](TFixture& f) {
            f.loginBranch();
            // Only the page is captured by the opener, which shows the window so that its loads do
            // not count as the action. The window stays open after a save, so the end is the
            // button being enabled again.
            return TRow{"TGroupListF", code, [page] { return TFixture::shown(groupWindow(page)); },
                        [](QWidget* w) { proc_Click(as<TGroupListF>(w).btn_save); },
                        [](QWidget* w) { return as<TGroupListF>(w).btn_save->isEnabled(); }};
          }};
}

// A cost entry of the rent window, as a manager types it.
void typeCost(TCostRegisterForm& w) {
  w.edt_name->setText(QStringLiteral("사무실 임대료"));
  // The paying side's kind is looked up by its code "C" in column 0 of the combo box, so the test
  // does not depend on the order of the entries. The receiving side below is chosen in the same
  // way.
  w.ccbb_fromUser->setItemIndex(w.ccbb_fromUser->findColumnText(0, QStringLiteral("C")));
  w.edt_fromName->setText(QStringLiteral("강남지사"));
  w.edt_fromNo->setText(QStringLiteral("200"));
  w.ccbb_toUser->setItemIndex(w.ccbb_toUser->findColumnText(0, QStringLiteral("C")));
  w.edt_toName->setText(QStringLiteral("역삼지점"));
  w.edt_toNo->setText(QStringLiteral("300"));
  // The day button may be absent from a form, in which case its step is left out. click() is used
  // because it emits clicked() as a user would cause it; setChecked() emits only toggled().
  if (w.rb_day) w.rb_day->click();
  w.edt_price->setValue(30000);
  w.edt_depositPwd->setText(QStringLiteral("demo-0000"));
  w.edt_otpVerificationNo->setText(QStringLiteral("123456"));
}

// An empty number opens the window for a new cost, as Rent_Create does; "9102" opens an existing
// one for loading or editing. The window is returned hidden, so Rent_Load can use show() as its
// action.
TRentCreateF* rentWindow(const char* no) {
  auto* w = new TRentCreateF;
  w->edt_no->setText(QString::fromLatin1(no));
  return w;
}

// Arrays like this one are filled while the program starts, before main() has made a QApplication.
// The helpers may therefore only pack functions and must not build windows: Qt aborts when a
// QWidget is constructed without an application.
const TCase groupsAndCosts[] = {
    groupLoad("Groups_ShopGroups", "SHOP_GROUPS_INFO_REQUEST"),
    groupLoad("Groups_StaffGroups", "STAFF_GROUPS_INFO_REQUEST"),
    groupLoad("Groups_OrderGroups", "ORDER_GROUPS_INFO_REQUEST"),
    groupSave("Groups_SaveShopGroups", "SHOP_GROUPS_EDIT_REQUEST", TGroupListF::pgShop),
    groupSave("Groups_SaveStaffGroups", "STAFF_GROUPS_EDIT_REQUEST", TGroupListF::pgStaff),
    groupSave("Groups_SaveOrderGroups", "ORDER_GROUPS_EDIT_REQUEST", TGroupListF::pgOrder),
    {"Rents_Search",
     [](TFixture& f) {
       f.login("A", 300, "역삼지점");
       return TRow{"TRentManageF", "COST_SEARCH_REQUEST", [] { return TFixture::shown(new TRentManageF); },
                   [](QWidget* w) { proc_Click(as<TRentManageF>(w).btn_search); },
                   [](QWidget* w) { return as<TRentManageF>(w).btn_search->isEnabled(); }};
     }},
    {"Rents_LogSearch",
     [](TFixture& f) {
       f.login("A", 300, "역삼지점");
       return TRow{"TRentManageF", "COST_LOG_SEARCH_REQUEST",
                   [] {
                     // The search button is the same as in the row before. Page 1 of pgr_cost must
                     // be in front before the click, because the page decides whether the cost
                     // search or the log search is sent.
                     auto* w = TFixture::shown(new TRentManageF);
                     w->pgr_cost->setCurrentIndex(1);
                     return w;
                   },
                   [](QWidget* w) { proc_Click(as<TRentManageF>(w).btn_search); },
                   [](QWidget* w) { return as<TRentManageF>(w).btn_search->isEnabled(); }};
     }},
    {"Rent_Load",
     [](TFixture& f) {
       f.login("A", 300, "역삼지점");
       // show() fetches cost 9102, and the name field, empty on a fresh window, tells that the
       // answer has been filled in.
       return TRow{"TRentCreateF", "COST_INFO_REQUEST", [] { return rentWindow("9102"); },
                   [](QWidget* w) { w->show(); },
                   [](QWidget* w) { return !as<TRentCreateF>(w).edt_name->text().isEmpty(); }};
     }},
    {"Rent_Create",
     [](TFixture& f) {
       f.login("B", 200, "강남지사");
       return TRow{"TRentCreateF", "COST_CREATE_REQUEST",
                   [] {
                     // The form is shown first and typed into afterwards, so nothing the window
                     // sets up while opening can overwrite the entry. typeCost() takes the form
                     // type, to which the rent window converts.
                     auto* w = TFixture::shown(rentWindow(""));
                     typeCost(*w);
                     return w;
                   },
                   [](QWidget* w) { proc_Click(as<TRentCreateF>(w).btn_save); },
                   [](QWidget* w) { return !w->isVisible(); }};
     }},
    {"Rent_Edit",
     [](TFixture& f) {
       f.login("A", 300, "역삼지점");
       return TRow{"TRentCreateF", "COST_EDIT_REQUEST",
                   [] {
                     // Only the deposit password and the one-time number are typed. The cost's
                     // other fields come from the load that showing number 9102 starts, as
                     // Rent_Load follows it, so the window must be shown before the save.
                     auto* w = TFixture::shown(rentWindow("9102"));
                     w->edt_depositPwd->setText(QStringLiteral("demo-0000"));
                     w->edt_otpVerificationNo->setText(QStringLiteral("123456"));
                     return w;
                   },
                   [](QWidget* w) { proc_Click(as<TRentCreateF>(w).btn_save); },
                   [](QWidget* w) { return !w->isVisible(); }};
     }},
};
INSTANTIATE_TEST_SUITE_P(Company, SlowServerGroupsAndCosts, testing::ValuesIn(groupsAndCosts),
                         SlowServer::func_CaseName);

// --- deposits --------------------------------------------------------------------------

class SlowServerDeposit : public TFixture {};
SLOW_SERVER_TABLE(SlowServerDeposit)

// The move window from branch 200 to a member of `kind`.
TDepositF* moveWindow(const char* kind, const char* no) {
  // The tag puts the window into its move mode. The paying side is fixed to company 200, and the
  // receiving side comes from the arguments, for example "staff" and "23" for a rider. All of it
  // is in place before the caller shows the window, as showing it starts the lookups.
  auto* w = new TDepositF;
  w->setTag(TDepositF::moveTag);
  w->edt_depositMoveOutKindCode->setText(QStringLiteral("company"));
  w->edt_depositMoveOutUserNo->setText(QStringLiteral("200"));
  w->edt_depositMoveInKindCode->setText(QString::fromLatin1(kind));
  w->edt_depositMoveInUserNo->setText(QString::fromLatin1(no));
  return w;
}

// One opening can send two lookups. With "shop" and "2001" the window asks for the company of the
// paying side and for the shop of the receiving side, so two rows share these arguments and differ
// in the code they follow.
TCase depositLookup(const char* name, const char* code, const char* kind, const char* no) {
  // Everything is captured by value, in this function and again in the opener inside it, as both
  // run after depositLookup() has returned.
  return {name, [=](TFixture& f) {
            f.loginBranch();
            return TRow{"TDepositF", code, [=] { return moveWindow(kind, no); }, [](QWidget* w) { w->show(); },
                        [](QWidget* w) { return !as<TDepositF>(w).edt_depositMoveInName->text().isEmpty(); }};
          }};
}

const TCase deposits[] = {
    depositLookup("Deposit_CompanyLookup", "COMPANY_INFO_REQUEST", "shop", "2001"),  // the out side's company
    depositLookup("Deposit_ShopLookup", "SHOP_INFO_REQUEST", "shop", "2001"),
    depositLookup("Deposit_RiderLookup", "STAFF_INFO_REQUEST", "staff", "23"),
    {"Deposit_Withdrawal",
     [](TFixture& f) {
       f.loginBranch();
       return TRow{"TDepositF", "DEPOSIT_OUT_REQUEST",
                   [] {
                     // The mode tag and the account holder are set before showing, the amount and
                     // the two codes after it. The one-time number starts with a zero and is set
                     // as text, which keeps that zero; a number would lose it.
                     auto* w = new TDepositF;
                     w->setTag(TDepositF::outTag);
                     w->edt_depositOutKindCode->setText(QStringLiteral("company"));
                     w->edt_depositOutUserNo->setText(QStringLiteral("200"));
                     TFixture::shown(w);
                     w->edt_depositOutPrice->setValue(20000);
                     w->edt_depositOutPwd->setText(QStringLiteral("demo-0000"));
                     w->edt_depositOutOtpVerificationNo->setText(QStringLiteral("012345"));
                     return w;
                   },
                   [](QWidget* w) { proc_Click(as<TDepositF>(w).btn_save); },
                   [](QWidget* w) { return hasAlert(as<TDepositF>(w).Alert); }};
     }},
    {"Deposit_Move",
     [](TFixture& f) {
       f.loginBranch();
       // A finished move is seen by the window going away, whereas the withdrawal above is seen by
       // an alert in a window whose visibility is not looked at.
       return TRow{"TDepositF", "DEPOSIT_MOVE_REQUEST",
                   [] {
                     auto* w = TFixture::shown(moveWindow("company", "300"));
                     w->edt_depositMoveOutPrice->setValue(1000);
                     w->edt_depositMovePwd->setText(QStringLiteral("demo-0000"));
                     w->edt_depositMoveOtpVerificationNo->setText(QStringLiteral("123456"));
                     return w;
                   },
                   [](QWidget* w) { proc_Click(as<TDepositF>(w).btn_save); },
                   [](QWidget* w) { return !w->isVisible(); }};
     }},
};
INSTANTIATE_TEST_SUITE_P(Company, SlowServerDeposit, testing::ValuesIn(deposits), SlowServer::func_CaseName);

// --- company create and edit -------------------------------------------------------------

class SlowServerCompanyCreate : public TFixture {};
SLOW_SERVER_TABLE(SlowServerCompanyCreate)

// A new company under the quarter, typed, its administrator id checked.
QWidget* newCompany() {
  // Number 0 with a parent number means a new company under that parent. Both are set before
  // showing because the window loads the parent when it opens; the typed fields follow once it is
  // shown. The return type is a plain QWidget pointer so that the function fits companySave().
  auto* w = new TCompanyCreateF;
  w->edt_no->setText(QStringLiteral("0"));
  w->edt_parentCompanyNo->setText(QStringLiteral("100"));
  TFixture::shown(w);
  w->edt_name->setText(QStringLiteral("삼성지사"));
  w->edt_businessName->setText(QStringLiteral("삼성배달"));
  w->edt_registrationNo->setText(QStringLiteral("2208154321"));
  w->edt_bossName->setText(QStringLiteral("한삼성"));
  w->edt_businessType->setText(QStringLiteral("서비스"));
  w->edt_businessClass->setText(QStringLiteral("배달대행"));
  w->edt_contactName->setText(QStringLiteral("세무김"));
  w->edt_email->setText(QStringLiteral("tax@samsung.example"));
  w->edt_address->setText(QStringLiteral("서울특별시 강남구 삼성동"));
  w->edt_addressBunji->setText(QStringLiteral("159"));
  w->edt_lng->setText(QStringLiteral("127.059"));
  w->edt_lat->setText(QStringLiteral("37.508"));
  w->edt_staffId->setText(QStringLiteral("samsung01"));
  // Tag 1 on the id field stands for a passed duplicate check, the same value
  // CompanyCreate_IdCheck waits for. Setting it directly spares this opener the check's own
  // request, so the save can go ahead with the id as typed.
  proc_SetFormTag(w->edt_staffId, 1);  // found free by its check
  // The box is searched by its object name and may be missing, when findChild() gives null and the
  // step is skipped. If it is there, it is unticked before the save.
  if (auto* box = w->findChild<QCheckBox*>(QStringLiteral("cb_vbankCreate"))) box->setChecked(false);
  return w;
}

// Company 300 opened for its edit, its name changed.
QWidget* editedCompany() {
  // Just the company's own number is given, no parent, and the remaining fields are left to the
  // load. The new name is set after showing, since a name set earlier could be overwritten by the
  // loaded one.
  auto* w = new TCompanyCreateF;
  w->edt_no->setText(QStringLiteral("300"));
  TFixture::shown(w);
  w->edt_name->setText(QStringLiteral("역삼지점 본점"));
  return w;
}

// The opener is a plain function pointer, so newCompany and editedCompany can be passed by name.
// The check for a closed window covers the whole save, including any request that comes after the
// one being followed.
TCase companySave(const char* name, const char* code, QWidget* (*open)()) {
  return {name, [code, open](TFixture& f) {
            f.login("Q", 100, "타르셀 운영본사");
            return TRow{"TCompanyCreateF", code, open,
                        [](QWidget* w) { proc_Click(as<TCompanyCreateF>(w).btn_save); },
                        [](QWidget* w) { return !w->isVisible(); }};
          }};
}

// The last four rows are two openings, each followed through two requests. Saving a new company
// sends COMPANY_CREATE_REQUEST and COMPANY_SETTING_EDIT_REQUEST; saving an edited one sends
// COMPANY_EDIT_REQUEST and COMPANY_SETTING_EDIT_REQUEST.
const TCase companyCreate[] = {
    {"CompanyCreate_ParentLoad",
     [](TFixture& f) {
       f.login("Q", 100, "타르셀 운영본사");
       // The company asked for is the parent, 100, as number 0 has no record of its own to load.
       // The window is left hidden because show() is the action, and the save button is enabled
       // once the parent is in.
       return TRow{"TCompanyCreateF", "COMPANY_INFO_REQUEST",
                   [] {
                     auto* w = new TCompanyCreateF;
                     w->edt_no->setText(QStringLiteral("0"));
                     w->edt_parentCompanyNo->setText(QStringLiteral("100"));
                     return w;
                   },
                   [](QWidget* w) { w->show(); },
                   [](QWidget* w) { return as<TCompanyCreateF>(w).btn_save->isEnabled(); }};
     }},
    {"CompanyCreate_IdCheck",
     [](TFixture& f) {
       f.login("Q", 100, "타르셀 운영본사");
       return TRow{"TCompanyCreateF", "STAFF_ID_DUPLICATED_REQUEST",
                   [] {
                     auto* w = new TCompanyCreateF;
                     w->edt_no->setText(QStringLiteral("0"));
                     w->edt_parentCompanyNo->setText(QStringLiteral("100"));
                     TFixture::shown(w);
                     // The id is entered with real mouse and key events, not with setText(), so
                     // the field goes through the same handling as under a user's hands,
                     // textEdited() included. The window has to be shown before this.
                     QTest::mouseClick(w->edt_staffId, Qt::LeftButton);
                     QTest::keyClicks(w->edt_staffId, QStringLiteral("samsung02"));
                     return w;
                   },
                   [](QWidget* w) { proc_Click(as<TCompanyCreateF>(w).btn_duplicatedId); },
                   [](QWidget* w) { return func_FormTag(as<TCompanyCreateF>(w).edt_staffId) == 1; }};
     }},
    companySave("CompanyCreate_Create", "COMPANY_CREATE_REQUEST", newCompany),
    companySave("CompanyCreate_FirstSettings", "COMPANY_SETTING_EDIT_REQUEST", newCompany),
    companySave("CompanyEdit_Edit", "COMPANY_EDIT_REQUEST", editedCompany),
    companySave("CompanyEdit_CallFee", "COMPANY_SETTING_EDIT_REQUEST", editedCompany),
};
INSTANTIATE_TEST_SUITE_P(Company, SlowServerCompanyCreate, testing::ValuesIn(companyCreate),
                         SlowServer::func_CaseName);

// --- company settings ------------------------------------------------------------------

class SlowServerCompanySetting : public TFixture {};
SLOW_SERVER_TABLE(SlowServerCompanySetting)

TCompanySettingF* settingWindow() {
  // Company number, kind and name match the login of the rows that use this window, and it comes
  // back hidden: settingLoad() shows it as the action, settingChange() shows it beforehand.
  auto* w = new TCompanySettingF;
  w->edt_companyNo->setText(QStringLiteral("300"));
  w->edt_companyKindCode->setText(QStringLiteral("A"));
  w->edt_companyName->setText(QStringLiteral("역삼지점"));
  return w;
}

// True once the inputs of the page are given back (its loads answered).
bool pageOpen(QWidget* w, const char* input) { return w->findChild<QWidget*>(QString::fromLatin1(input))->isEnabled(); }

// The rows built here all do the same thing, show the window, which sends every load in the table;
// each row follows one code. The last argument names the input to watch, which need not be a grid:
// ccbb_feeTypeCode is a combo box. It must be the object name of an existing child, as pageOpen()
// uses the result at once.
TCase settingLoad(const char* name, const char* code, const char* grid) {
  return {name, [code, grid](TFixture& f) {
            f.login("A", 300, "역삼지점");
            return TRow{"TCompanySettingF", code, [] { return settingWindow(); }, [](QWidget* w) { w->show(); },
                        [grid](QWidget* w) { return pageOpen(w, grid); }};
          }};
}

// A change of the settings window on `page`, sent by the button of that name.
TCase settingChange(const char* name, const char* code, int page, const char* button,
                    std::function<void(TCompanySettingF&)> before = {}) {
  // The preparation step is copied into the row along with the other arguments, so a function made
  // on the spot, such as the one choosePlan(1) returns, is still there when the test runs.
  return {name, [=](TFixture& f) {
            f.login("A", 300, "역삼지점");
            // The end has three conditions: the close button and the pages are enabled again, and
            // saveTurn() reports nothing out. The window stays open after a change, so its
            // visibility would tell nothing.
            return TRow{"TCompanySettingF", code,
                        [=] {
                          // The order matters: the window is shown, then the page is brought to
                          // the front, and the preparation runs last, since it clicks and edits on
                          // that page. A row without a preparation passes an empty function, which
                          // must be tested first because calling it would throw.
                          auto* w = TFixture::shown(settingWindow());
                          w->pgr_companySetting->setCurrentIndex(page);
                          if (before) before(*w);
                          return w;
                        },
                        [button](QWidget* w) {
                          // The button is found by its object name at the moment of the click, so
                          // one helper serves buttons on all pages.
                          proc_Click(w->findChild<QPushButton*>(QString::fromLatin1(button)));
                        },
                        [](QWidget* w) { return as<TCompanySettingF>(w).btn_close->isEnabled() &&
                                                as<TCompanySettingF>(w).pgr_companySetting->isEnabled() &&
                                                !as<TCompanySettingF>(w).saveTurn().out(); }};
          }};
}

// The first region of the address page chosen, its points in; the first point edited.
void chooseRegion(TCompanySettingF& w) {
  // Clicking the region sends the request for its points, the one Setting_RegionPoints follows.
  // The wait afterwards is needed because editPoint() and tickPoint() work on the first row of the
  // points grid, which is filled by that answer, and it keeps this request apart from the later
  // save.
  GridTest::clickCell(*w.cg_jusoCompanyRegions, 1, 1);
  EXPECT_TRUE(TestWait::func_Idle());
}
void editPoint(TCompanySettingF& w) {
  chooseRegion(w);
  ColumnGrid& g = *w.cg_jusoCompanies;
  // The model counts rows from 0, so index 0 is the first point, while the grid's own calls use 1
  // for the first row. Writing through the model changes the cell without opening an editor.
  g.model()->setData(g.model()->index(0, g.columnByName(QStringLiteral("detail"))), QStringLiteral("1층 앞"));
}
void tickPoint(TCompanySettingF& w) {
  chooseRegion(w);
  ColumnGrid& g = *w.cg_jusoCompanies;
  // The removal works on ticked rows, so the row is ticked and not merely selected. The column is
  // looked up by name, which keeps the test independent of the column order.
  g.setCheckBoxState(g.columnByName(QStringLiteral("checkbox")), 1, true);
}

// The first plan of a family shown with its lines.
std::function<void(TCompanySettingF&)> choosePlan(int family) {
  // Only the family is captured, and the window arrives when the row runs. In the table below
  // family 0 goes with the manageAcc requests, 1 with the distance ones and 2 with the manageCall
  // ones.
  return [family](TCompanySettingF& w) { w.plans(family).proc_ShowLines(1); };
}

const TCase settingLoads[] = {
    settingLoad("Setting_Operation", "COMPANY_SETTING_INFO_REQUEST", "cg_partnerCodes"),
    settingLoad("Setting_ShopDefaults", "COMPANY_SHOP_SETTING_INFO_REQUEST", "ccbb_feeTypeCode"),
    settingLoad("Setting_ManageAccs", "COMPANY_MANAGE_ACCS_INFO_REQUEST", "cg_manageAccs"),
    settingLoad("Setting_ManageCalls", "COMPANY_MANAGE_CALLS_INFO_REQUEST", "cg_manageCalls"),
    settingLoad("Setting_Distances", "COMPANY_DISTANCES_INFO_REQUEST", "cg_distances"),
    settingLoad("Setting_Amounts", "COMPANY_AMOUNTS_INFO_REQUEST", "cg_amounts"),
    settingLoad("Setting_AddressRegions", "JUSO_COMPANY_REGIONS_INFO_REQUEST", "cg_jusoCompanyRegions"),
    settingLoad("Setting_AddressGroups", "JUSO_GROUPS_INFO_REQUEST", "cg_jusoGroups"),
};
// This suite is instantiated twice, so the two prefixes, Loads here and Changes below, must
// differ; googletest combines the prefix with the suite name and needs that pair to be unique.
INSTANTIATE_TEST_SUITE_P(Loads, SlowServerCompanySetting, testing::ValuesIn(settingLoads), SlowServer::func_CaseName);

// The page number must fit the button. Page 1 holds the amounts and the three plan families, page
// 3 the addresses, and btn_save serves both page 0 and page 2, where the page in front decides
// between the operation settings and the shop defaults.
const TCase settingChanges[] = {
    settingChange("Setting_SaveOperation", "COMPANY_SETTING_EDIT_REQUEST", 0, "btn_save"),
    settingChange("Setting_SaveShopDefaults", "COMPANY_SHOP_SETTING_EDIT_REQUEST", 2, "btn_save"),
    settingChange("Setting_SaveAmounts", "COMPANY_AMOUNTS_EDIT_REQUEST", 1, "btn_amountsSave"),
    settingChange("Setting_SaveManageAcc", "COMPANY_MANAGE_ACC_EDIT_REQUEST", 1, "btn_manageAccSave", choosePlan(0)),
    settingChange("Setting_SaveDistance", "COMPANY_DISTANCE_EDIT_REQUEST", 1, "btn_distanceSave", choosePlan(1)),
    settingChange("Setting_SaveManageCall", "COMPANY_MANAGE_CALL_EDIT_REQUEST", 1, "btn_manageCallSave",
                  choosePlan(2)),
    settingChange("Setting_RemoveManageAcc", "COMPANY_MANAGE_ACC_REMOVE_REQUEST", 1, "btn_manageAccRemove",
                  choosePlan(0)),
    settingChange("Setting_RemoveDistance", "COMPANY_DISTANCE_REMOVE_REQUEST", 1, "btn_distanceRemove",
                  choosePlan(1)),
    settingChange("Setting_RemoveManageCall", "COMPANY_MANAGE_CALL_REMOVE_REQUEST", 1, "btn_manageCallRemove",
                  choosePlan(2)),
    settingChange("Setting_SavePoints", "JUSO_COMPANIES_EDIT_REQUEST", 3, "btn_addressDetailSave", editPoint),
    settingChange("Setting_RemovePoints", "JUSO_COMPANIES_REMOVE_REQUEST", 3, "btn_addressDetailRemove", tickPoint),
    settingChange("Setting_RemoveRegion", "JUSO_COMPANY_REGION_REMOVE_REQUEST", 3, "btn_jusoCompanyRegionRemove",
                  chooseRegion),
    {"Setting_RegionPoints",
     [](TFixture& f) {
       // Written out in full because the action is a click on a grid cell, which settingChange()
       // cannot express. chooseRegion() is not used for it either: its wait would take in the
       // answer within the action itself. The points are in when jusoPointsRegionNo() is no longer
       // 0.
       f.login("A", 300, "역삼지점");
       return TRow{"TCompanySettingF", "JUSO_COMPANY_SEARCH_REQUEST",
                   [] {
                     auto* w = TFixture::shown(settingWindow());
                     w->pgr_companySetting->setCurrentIndex(3);
                     return w;
                   },
                   [](QWidget* w) { GridTest::clickCell(*as<TCompanySettingF>(w).cg_jusoCompanyRegions, 1, 1); },
                   [](QWidget* w) { return as<TCompanySettingF>(w).jusoPointsRegionNo() != 0; }};
     }},
};
INSTANTIATE_TEST_SUITE_P(Changes, SlowServerCompanySetting, testing::ValuesIn(settingChanges),
                         SlowServer::func_CaseName);

}  // namespace
