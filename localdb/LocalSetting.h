#pragma once
// Typed access to the rows of t_local_setting: the key texts of every row kind
// and, for the option rows, a reader that falls back to the row kind's default
// and a writer with the row's value layout. Grid layouts, code tables, groups,
// partners and templates are written by their owners; their keys are here.
//
// Per-user rows carry the staff number (order-board view options, rider-orders
// panel flag, map settings, selected companies); the main-window options, the
// rider panel, the rider-list options and the sort columns carry only the
// window's purpose code, so every user of the installation shares them.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace LocalSettingKey {

// key_01 and key_02 texts, as stored.
inline constexpr char kManager[] = "manager";
inline constexpr char kPanel[] = "panel";
inline constexpr char kMain[] = "main";
inline constexpr char kLogin[] = "login";
inline constexpr char kLaster[] = "laster";
inline constexpr char kCompaySelected[] = "compaySelected";
inline constexpr char kOrderGroup[] = "orderGroup";
inline constexpr char kShopGroup[] = "shopGroup";
inline constexpr char kStaffGroup[] = "staffGroup";
inline constexpr char kPartner[] = "partner";
inline constexpr char kPartnerCodes[] = "partnerCodes";
inline constexpr char kManageAccs[] = "manageAccs";
inline constexpr char kManageCalls[] = "manageCalls";
inline constexpr char kDistances[] = "distances";
inline constexpr char kStaffRoles[] = "staffRoles";
inline constexpr char kStatusCodes[] = "statusCodes";
inline constexpr char kDeviceKindCode[] = "deviceKindCode";
inline constexpr char kBankCode[] = "bankCode";
inline constexpr char kVbankCode[] = "vbankCode";
inline constexpr char kShop[] = "shop";
inline constexpr char kFeeTypeCode[] = "feeTypeCode";
inline constexpr char kManageTypeCode[] = "manageTypeCode";
inline constexpr char kOrder[] = "order";
inline constexpr char kPaymentCashTypeCode[] = "paymentCashTypeCode";

// key_03 texts of the option rows.
inline constexpr char kDeliverProcessCount[] = "deliverProcessCount";
inline constexpr char kShopMessagePopupYn[] = "shopMessagePopupYn";
inline constexpr char kDeliverMessagePopupYn[] = "deliverMessagePopupYn";
inline constexpr char kCompanyMessagePopupYn[] = "companyMessagePopupYn";
inline constexpr char kManageMessagePopupYn[] = "manageMessagePopupYn";
inline constexpr char kViewMapRiderAssignedYn[] = "viewMapRiderAssignedYn";
inline constexpr char kCallSoundYn[] = "callSoundYn";
inline constexpr char kMessageSoundYn[] = "messageSoundYn";
inline constexpr char kTpStaffList[] = "tp_staffList";
inline constexpr char kStaffOrderViewYn[] = "staffOrderViewYn";
inline constexpr char kOrderViewCompanyYn[] = "orderViewCompanyYn";
inline constexpr char kOrderViewShareCompanyYn[] = "orderViewShareCompanyYn";
inline constexpr char kOrderViewUnAssignYn[] = "orderViewUnAssignYn";
inline constexpr char kOrderViewAssignYn[] = "orderViewAssignYn";
inline constexpr char kOrderViewPickupYn[] = "orderViewPickupYn";
inline constexpr char kOrderAutoSortYn[] = "orderAutoSortYn";
inline constexpr char kOrderDescSortYn[] = "orderDescSortYn";
inline constexpr char kOrderSortIdx[] = "orderSortIdx";
inline constexpr char kViewConnectedStaffYn[] = "viewConnectedStaffYn";
inline constexpr char kViewStaffListFixedYn[] = "viewStaffListFixedYn";
inline constexpr char kViewShareStaffYn[] = "viewShareStaffYn";
inline constexpr char kViewOrderAssignShareStaffYn[] = "viewOrderAssignShareStaffYn";
// key_03 of the map settings row shared by every user.
inline constexpr char kMapDefaultUser[] = "0";

// Purpose codes used as key_02 of the option rows.
inline constexpr int kMainWindowCode = 1000;
inline constexpr int kMapWindowCode = 1100;
inline constexpr int kMainStaffListCode = 6010;
inline constexpr int kMapStaffListCode = 6020;
inline constexpr int kOrderBoardCode = 7010;
inline constexpr int kStaffOrderListCode = 7011;

// The texts of the map settings row that every start writes under "0".
inline constexpr char kDefaultMapTypeText[] = R"({"mapType":"ncp","pointMove":"Y"})";
inline constexpr char kDefaultMarkerText[] =
    R"({"staffMarkerSize":"34","staffFontColor":"blue","staffFontSize":"12","staffFontWeight":"bold",)"
    R"("shopMarkerSize":"18","shopFontColor":"black","shopFontSize":"9","shopFontWeight":"normal"})";

}  // namespace LocalSettingKey

namespace LocalSetting {

// value_01 to value_15 of one row; nullopt when there is no row or the cache
// cannot be read.
std::optional<QStringList> func_GetRow(const QString& key01, const QString& key02, const QString& key03);

// "Y" (or "True") reads as true, anything else as false.
bool func_FlagOf(const QString& value);
inline QString func_YnOf(bool flag) { return flag ? QStringLiteral("Y") : QStringLiteral("N"); }

// Main-window options ("manager", "1000", key): written with value_02 "0" and
// value_03 "N" in mode "replace".
enum class TMainFlag { ShopMessagePopup, DeliverMessagePopup, CompanyMessagePopup, ManageMessagePopup,
                       ViewMapRiderAssigned, CallSound, MessageSound };
QString func_MainFlagKey(TMainFlag flag);
// Without a row: false for the four pop-ups and the two sounds, true for the
// assigned-rider view.
bool func_GetMainFlag(TMainFlag flag);
void proc_SaveMainFlag(TMainFlag flag, bool value);
// The dispatch-count threshold; 0 without a row or when value_01 is no number.
int func_GetDeliverProcessCount();
void proc_SaveDeliverProcessCount(int count);

// A window's rider panel ("panel", window code, "tp_staffList"): the main
// window (1000) or the map window (1100).
struct TStaffListPanel {
  bool stored = false;  // a row exists
  int width = 300;      // value_01
  int height = 0;       // value_02
  bool locked = false;  // value_03 "Y"
};
TStaffListPanel func_GetStaffListPanel(int windowCode);
// Stores width, height and the lock flag only while 100 < width < 600; true
// when it was stored.
bool func_SaveStaffListPanel(int windowCode, int width, int height, bool locked);

// The rider-orders panel flag (staff number, "main", "staffOrderViewYn"): true
// without a row, else value_02 "Y".
bool func_GetStaffOrderViewYn(int staffNo);
// "insert or replace" with value_01 "기사배차현황", value_02 "Y"/"N" and
// value_03 to value_07 empty; true when stored.
bool func_SaveStaffOrderViewYn(int staffNo, bool value);

// The remembered login ("manager", "login", "laster").
struct TRememberedLogin {
  QString quarterNo;        // value_03
  QString branchNo;         // value_04
  QString companyNo;        // value_05
  QString branchImageYn;    // value_06
  QString companyImageYn;   // value_07: read; always written "N"
  QString loginIdCipher;    // value_08: the login id through the field cipher
  QString companyKindCode;  // value_10
  QString name;             // value_11
  QString bossName;         // value_12
  QString registrationNo;   // value_13
  QString address;          // value_14
  QString telNo;            // value_15
};
std::optional<TRememberedLogin> func_GetRememberedLogin();
// "update" of value_03 to value_15 (value_07 "N", value_09 empty) of the row
// written at start; true when the statement ran.
bool func_SaveRememberedLogin(const TRememberedLogin& login);

// Order-board view options ("manager", staff number, key): value_01 "Y"/"N",
// written with value_02 empty and value_03 "N".
enum class TOrderViewOption { ViewCompany, ViewShareCompany, ViewUnAssign, ViewAssign, ViewPickup, AutoSort,
                              DescSort };
QString func_OrderViewOptionKey(TOrderViewOption option);
// Without a row: true, false, true, true, true, false, false in the order above;
// with one, only exactly "Y" is on.
bool func_GetOrderViewOption(int staffNo, TOrderViewOption option);
void proc_SaveOrderViewOption(int staffNo, TOrderViewOption option, bool value);

// The sort column of the order board (7010) or the rider orders (7011):
// ("manager", code, "orderSortIdx"), value_01 the column index, value_03 "N".
// `fallback` (the session record's value) without a row or number.
int func_GetOrderSortIdx(int purposeCode, int fallback);
void proc_SaveOrderSortIdx(int purposeCode, int columnIndex);

// Rider-list view options of the docked (6010) or map (6020) rider list:
// ("manager", code, key), value_01 "Y"/"N", value_03 "N". Without a row the
// map list reads false and the docked list keeps the session record's value,
// so the caller gives the fallback.
enum class TStaffListOption { ViewConnectedStaff, ViewStaffListFixed, ViewShareStaff, ViewOrderAssignShareStaff };
QString func_StaffListOptionKey(TStaffListOption option);
bool func_GetStaffListOption(int purposeCode, TStaffListOption option, bool fallback);
void proc_SaveStaffListOption(int purposeCode, TStaffListOption option, bool value);

// Map settings ("manager", "1100", staff number or "0"): the user's own row
// when there is one, else the default row.
struct TMapSetting {
  QString mapTypeText;  // value_01 {"mapType":...,"pointMove":...}
  QString markerText;   // value_02 the marker sizes, colours and weights
  QString owner;        // key_03 of the row read
};
std::optional<TMapSetting> func_GetMapSetting(int staffNo);
// The user's row: {"mapType":"%s","pointMove":"%s"} with "Y"/"N", the marker
// text as the window holds it, value_03 "N"; true when stored.
bool func_SaveMapSetting(int staffNo, const QString& mapType, bool pointMove, const QString& markerText);
QString func_MapTypeText(const QString& mapType, bool pointMove);

// Selected companies ("compaySelected", "manager", staff number): value_01 the
// numbers joined by ","; nullopt without a row.
std::optional<QList<int>> func_GetCompanySelected(int staffNo);
bool func_SaveCompanySelected(int staffNo, const QList<int>& companyNos);

}  // namespace LocalSetting
