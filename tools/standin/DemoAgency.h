#pragma once
// A small seeded agency served by the stand-in: a company of each kind "Q",
// "B" and "A" and a second branch sharing with the first, with their
// settings, shops, riders, today's orders, partners, notices and demo manager
// logins, read from the JSON files of a data folder (tools/standin/demo/). Records are kept in the packets' own member order;
// "{today}" and "{todayDigits}" in texts become the current business day,
// "{now-3h}" the time three hours (any whole number) before now.
//
//   standin::StandIn server;
//   auto demo = standin::DemoAgency::load(standin::DemoAgency::defaultFolder());
//   demo.install(server);   // before or after start()
//
// Served: STAFF_LOGIN_REQUEST (id and password of login.json; the password is
// deciphered with the stand-in's field cipher when one is set), and, with the
// session token of a login, STAFF_ID_REQUEST, STAFF_REFRESH_REQUEST,
// COMPANY_INFO_REQUEST,
// COMPANY_SEARCH_REQUEST, SHOP_INFO_REQUEST, SHOP_SEARCH_REQUEST and
// PARTNER_LIST_REQUEST; NOTICE_SEARCH_REQUEST without a token (the web server
// knows no sessions); the map page of MapPage.h on both page paths;
// the order desk (DemoAgencyOrders.cpp, orderdesk.json): ORDER_SEARCH_REQUEST
// and VIEW_ORDER_SEARCH_REQUEST (by tree, statuses, rider and request time),
// ORDER_INFO_REQUEST and VIEW_ORDER_INFO_REQUEST (by number or shop order
// number), ORDER_PRICE_REQUEST (the demo tariff by distance),
// ORDER_REQUEST_REQUEST and ORDER_EDIT_REQUEST (kept, numbered from 500100 past
// the numbers the demo data holds,
// pushed as ORDER_REQUEST_CALLBACK / ORDER_EDIT_CALLBACK),
// ORDER_CHANGE_REQUEST and ORDER_CHANGE_BATCH_REQUEST (a dispatch needs a
// rider; pushed as ORDER_CHANGE_CALLBACK) and ORDER_TRANSACTION_LIST_REQUEST
// (the history kept of each order; the delivered orders 500004 and 500007
// start with their changes by shop, company staff and rider);
// pickup time shifts (DemoAgencyOrderDelays.cpp): ORDER_DELAY_EDIT_REQUEST
// (each listed order moved by its seconds, pushed as ORDER_DELAY_EDIT_CALLBACK);
// messaging (DemoAgencyMessages.cpp, messages.json): MESSAGES_INFO_REQUEST,
// MESSAGES_EDIT_REQUEST and MESSAGE_REMOVE_REQUEST (phrases of type "D" kept
// in memory per owner), MESSAGE_SEND_REQUEST (logged, answered with the
// logged messages and pushed as MESSAGE_SEND_CALLBACK), MESSAGE_SEARCH_REQUEST
// (the log by searchKind), CARD_PAYMENT_REQUEST (a card log added to its
// order) and DATA_SEND_REQUEST;
// the fee tables (DemoAgencyFees.cpp, feetables.json):
// COMPANY_DISTANCES_INFO_REQUEST, COMPANY_DISTANCE_EDIT_REQUEST,
// COMPANY_DISTANCE_REMOVE_REQUEST,
// COMPANY_MANAGE_ACCS_INFO_REQUEST, COMPANY_MANAGE_ACC_EDIT_REQUEST,
// COMPANY_MANAGE_ACC_REMOVE_REQUEST, COMPANY_MANAGE_CALLS_INFO_REQUEST,
// COMPANY_MANAGE_CALL_EDIT_REQUEST, COMPANY_MANAGE_CALL_REMOVE_REQUEST; the
// regions (regions.json): COMPANY_REGIONS_INFO_REQUEST,
// COMPANY_REGION_EDIT_REQUEST, COMPANY_REGION_REMOVE_REQUEST,
// SHOP_REGIONS_INFO_REQUEST and SHOP_REGIONS_EDIT_REQUEST (edits kept for
// the run, new entries numbered);
// deposits and accounts (DemoAgencyDeposits.cpp, demo/deposits.json):
// DEPOSIT_SEARCH_REQUEST, VIEW_DEPOSIT_SEARCH_REQUEST, DEPOSIT_OUT_REQUEST,
// DEPOSIT_MOVE_REQUEST (the demo deposit password deciphered and checked),
// BANK_OWNER_REQUEST, BANK_EDIT_REQUEST, VBANK_CREATE_REQUEST,
// VBANK_EDIT_REQUEST and VBANK_REMOVE_REQUEST;
// partners, shop settings and groups (DemoAgencyPartners.cpp, partners.json
// "partnerShops", demo/groups.json): PARTNER_SHOP_SEARCH_REQUEST (telNo as
// the partner sends it), SHOP_PARTNERS_INFO_REQUEST, SHOP_PARTNERS_EDIT_REQUEST
// (links kept for the run), SHOP_SETTING_EDIT_REQUEST (the edited setting with
// the riders' names), SHOP_GROUPS_INFO_REQUEST and SHOP_GROUPS_EDIT_REQUEST
// (groups kept for the run, new ones numbered);
// shops (DemoAgencyShops.cpp, shops.json): SHOP_INFO_REQUEST,
// SHOP_SEARCH_REQUEST (by tree, statusCodes, no and connectedYn),
// SHOP_CREATE_REQUEST and SHOP_EDIT_REQUEST (kept for the run, new shops
// numbered from 1100, pushed as SHOP_CREATE_CALLBACK / SHOP_EDIT_CALLBACK; a
// removal is an edit to status "D") and SHOP_STATUS_EDIT_REQUEST (the order
// and message blocks of the known shops, answered with those applied);
// staff (DemoAgencyStaff.cpp, staff.json): STAFF_INFO_REQUEST,
// STAFF_SEARCH_REQUEST (by tree and the sent criteria, removed staff left
// out; with shareYn another tree's riders only for a mutual share partner),
// STAFF_CREATE_REQUEST (a new number from 100, the detail answered),
// STAFF_EDIT_REQUEST (applied for the run; status "D" removes) and
// STAFF_SETTING_EDIT_REQUEST (the sent settings with the blocked shops' names).
// Pushes (DemoAgencyPushes.cpp, demo/pushes.json): a fixture of each of the
// 25 pushed codes, and the demo orders (one of every demo company) whose
// changes the demo program pushes.
// products and costs (DemoAgencyProducts.cpp, demo/products.json):
// PRODUCT_INFO_REQUEST, PRODUCT_SEARCH_REQUEST, PRODUCT_CREATE_REQUEST,
// PRODUCT_EDIT_REQUEST, PRODUCT_ORDER_INFO_REQUEST,
// PRODUCT_ORDER_SEARCH_REQUEST, PRODUCT_ORDER_REQUEST,
// PRODUCT_ORDER_CHANGE_REQUEST and PRODUCT_ORDER_CANCEL_REQUEST (the order
// and the cancel check the demo deposit password of deposits.json and need
// an OTP number), COST_CREATE_REQUEST, COST_EDIT_REQUEST, COST_INFO_REQUEST,
// COST_SEARCH_REQUEST and COST_LOG_SEARCH_REQUEST (edits kept for the run,
// new records numbered).
// the company desk (DemoAgencyCompany.cpp, demo/amounts.json):
// COMPANY_CREATE_REQUEST (a new number under parentNo), COMPANY_EDIT_REQUEST
// (also the parent change: the company and its tree under the new parent for
// the run, "0011" for a parent inside that tree or too deep),
// COMPANY_SETTING_INFO_REQUEST,
// COMPANY_SETTING_EDIT_REQUEST and COMPANY_STATUS_EDIT_REQUEST (the members
// sent kept for the run), COMPANY_SETTING_SHARES_INFO_REQUEST (the settings
// of the companies the asked one lists, with kindCode, statusCode, name,
// telNo, cellNo), COMPANY_SHOP_SETTING_INFO_REQUEST,
// COMPANY_SHOP_SETTING_EDIT_REQUEST, COMPANY_AMOUNTS_INFO_REQUEST,
// COMPANY_AMOUNTS_EDIT_REQUEST and SHOP_AMOUNTS_EDIT_REQUEST (steps kept,
// new ones numbered), SHOP_AMOUNTS_INFO_REQUEST.
// Personal fields of the answers are enciphered when a cipher is set.
// Web routes (OutsideWeb.h, demo/web.json): the geocoder, the Kakao address
// search and the two car-route services for a few addresses of the demo area,
// behind the keys naver_key_id, naver_key and kakao_rest_key of the settings,
// and the business-status and taxpayer services for the demo registration
// numbers (public_data_service_key). TAX_CERT_VALID_REQUEST,
// TAX_MEMBER_CHECK_REQUEST, TAX_MEMBER_ID_DUPLICATED_REQUEST,
// TAX_MEMBER_JOIN_REQUEST, TAX_CERT_URL_REQUEST, TAX_BILL_SEARCH_REQUEST.
// Credentials (DemoAgencyVerification.cpp, demo/verification.json), without
// a login: SMS_VERIFICATION_SEND_REQUEST (the demo code printed as
// "demo-sms-code"), SMS_VERIFICATION_AUTHORIZE_REQUEST,
// STAFF_PASSWORD_RESET_REQUEST, STAFF_DEVICE_RESET_REQUEST; with a login:
// OTP_RESET_REQUEST (its QR page GET /demo/otp-qr on the web listener),
// COMPANY_/STAFF_/SHOP_DEPOSIT_PASSWORD_RESET_REQUEST and
// STAFF_JUMIN_RESET_REQUEST (the rider keeps the name and time, never the
// number). The other resets are answered, not applied.
// The address tables (DemoAgencyJuso.cpp, demo/juso.json):
// JUSO_REGIONS_INFO_REQUEST, JUSO_GROUPS_INFO_REQUEST,
// JUSO_COMPANY_REGIONS_INFO_REQUEST, JUSO_COMPANY_REGIONS_EDIT_REQUEST,
// JUSO_COMPANY_REGION_REMOVE_REQUEST, JUSO_COMPANY_SEARCH_REQUEST,
// JUSO_COMPANIES_EDIT_REQUEST, JUSO_COMPANIES_REMOVE_REQUEST,
// ADDRESS_LOCATION_SEARCH_REQUEST, ADDRESS_LOCATION_EDIT_REQUEST and
// ADDRESS_LOCATION_REMOVE_REQUEST (edits kept for the run, new entries
// numbered); the statistics (DemoAgencyTotals.cpp, demo/totals.json):
// TOTAL_COMPANY_PARTNER_LIST_REQUEST, TOTAL_STAFF_LIST_REQUEST,
// TOTAL_SHOP_LIST_REQUEST, TOTAL_DEPOSIT_LIST_REQUEST and
// TOTAL_DEPOSIT_LOG_LIST_REQUEST computed from the demo orders,
// INSURANCE_LIST_REQUEST and INSURANCE_SEND_REQUEST for quarter 100.
// Order and staff groups (DemoAgencyGroups.cpp, demo/groups.json
// "orderGroups", "staffGroups"): ORDER_GROUPS_INFO_REQUEST (with "shareGroups"
// for the sent shareCompanyNos), ORDER_GROUPS_EDIT_REQUEST,
// STAFF_GROUPS_INFO_REQUEST and STAFF_GROUPS_EDIT_REQUEST (edits kept for the
// run, new groups numbered).

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "tools/standin/JsonTree.h"
#include "tools/standin/Packets.h"

namespace standin {

class StandIn;

struct DemoLogin {
  std::string id;
  std::string password;
  int staffNo = 0;
  int companyNo = 0;
  std::string companyKind;
};

class DemoAgency {
 public:
  // Throws std::runtime_error naming the file and the fault.
  static DemoAgency load(const std::string& folder);
  static std::string defaultFolder();  // the demo folder of the source tree

  void install(StandIn& server) const;

  // After install (DemoAgencyPushes.cpp, demo/pushes.json): the push of each
  // of the 25 pushed codes as the server sends it (placeholders filled,
  // personal fields enciphered); an ORDER_* push is the demo order it names
  // with the file's changes. Throws std::out_of_range for another code.
  Answer pushFixture(const std::string& serviceCode) const;
  std::vector<std::string> pushFixtureCodes() const;
  // Moves each order of "demoChange" (one of every demo company, in turn) to
  // its next status and pushes its ORDER_CHANGE_CALLBACK to every console;
  // the consoles that every one of those pushes reached.
  std::size_t pushDemoChange(StandIn& server) const;
  // Moves each connected demo rider a few metres (the round's step, turning
  // about his place) and pushes his STAFF_LOCATION_CHANGE_CALLBACK to every
  // console; the number of riders moved.
  std::size_t pushDemoRiderMoves(StandIn& server) const;

  // The demo's day (DemoAgencyDay.cpp): a clock that runs one round every
  // `period` (0: only when asked) and takes the riders' steps between rounds. A round, while a
  // console is connected, is pushDemoChange and pushDemoRiderMoves. The
  // riders play their side of the orders the consoles dispatch: a dispatch
  // request (DATA_SEND_REQUEST "COMPANY_DISPATCH_DELIVER") is confirmed a few
  // seconds after it came, a dispatched order is picked up and completed over
  // the next periods, each change pushed as ORDER_CHANGE_CALLBACK with the
  // rider's STAFF_LOCATION_CHANGE_CALLBACK. The day ends with its clock.
  class DayClock {
   public:
    ~DayClock();
    DayClock(const DayClock&) = delete;
    DayClock& operator=(const DayClock&) = delete;
    // A round at once (the demo program's SIGUSR1).
    void roundNow();
    // Rounds run so far; waits until `count` have run, false after `limit`.
    std::size_t rounds() const;
    bool waitRounds(std::size_t count, std::chrono::milliseconds limit) const;

    struct Inner;

   private:
    friend class DemoAgency;
    explicit DayClock(std::shared_ptr<Inner> inner);
    std::shared_ptr<Inner> inner_;
  };
  std::unique_ptr<DayClock> startDay(StandIn& server, std::chrono::milliseconds period) const;

  const std::vector<DemoLogin>& logins() const;
  // Records as served (with the company summaries filled in).
  const std::vector<JsonValue>& companies() const;
  const std::vector<JsonValue>& staff() const;
  const std::vector<JsonValue>& shops() const;
  const std::vector<JsonValue>& orders() const;

 // The records and sessions, shared with the area files (DemoKit.h).
  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace standin
