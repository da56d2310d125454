// The demo agency's tax requests: a certificate valid to 2099, the
// tax-invoice membership of the session's company (역삼지점 is a member,
// the others are not until they join for the run), the member id "demo"
// taken, the certificate registration address on the web listener, and the
// bills of demo/tax.json.

#include <memory>
#include <mutex>
#include <set>

#include "tools/standin/DemoKit.h"

namespace standin {

namespace demo {

// The bills are read once here and the search handler keeps its own copy, so later changes to the
// file do not show during the run.
void installTax(const Kit& kit) {
  const std::vector<JsonValue> bills = listOf(readFile(kit.st->folder, "tax.json"), "bills", "tax.json");
  StandIn& server = *kit.server;
  // Written by the join and read by the membership check, so both lock the mutex. Company 300 is a
  // member from the start.
  struct Members {
    std::mutex mutex;
    std::set<long long> companies{300};
  };
  // Shared with the two membership handlers, which go on using it after installTax returns.
  auto members = std::make_shared<Members>();
  const std::shared_ptr<DemoAgency::State> st = kit.st;

  server.handle("TAX_CERT_VALID_REQUEST", kit.session([kit](const ReceivedPacket&, int) {
                  JsonValue body = JsonValue::object();
                  body.add("expireDate", JsonValue::string("2099-12-31 23:59:59"));
                  body.add("invalidMessage", JsonValue::string(""));
                  return kit.serve(std::move(body));
                }));
  server.handle("TAX_MEMBER_CHECK_REQUEST", kit.session([st, members](const ReceivedPacket&, int staffNo) {
                  std::lock_guard<std::mutex> lock(members->mutex);
                  // The company comes from the session's staff number, not from the request, so a
                  // join by one staff member counts for the whole company.
                  return Answer::ok(Body::boolean(members->companies.count(st->staffCompany(staffNo)) > 0));
                }));
  server.handle("TAX_MEMBER_ID_DUPLICATED_REQUEST", kit.session([](const ReceivedPacket& request, int) {
                  // The request's body is the bare id text, not an object with an "id" member.
                  return Answer::ok(Body::boolean(request.body().asString() == "demo"));
                }));
  server.handle("TAX_MEMBER_JOIN_REQUEST", kit.session([st, members](const ReceivedPacket& request, int staffNo) {
                  // Refuses the same id that the duplicate check reports as taken, and an empty
                  // one.
                  if (request.body()["id"].asString().empty() || request.body()["id"].asString() == "demo")
                    return Answer::fail("0013", "사용할 수 없는 아이디 입니다.");
                  std::lock_guard<std::mutex> lock(members->mutex);
                  // Joining again changes nothing, since the set holds each company once; the
                  // answer is true either way.
                  members->companies.insert(st->staffCompany(staffNo));
                  return Answer::ok(Body::boolean(true));
                }));
  StandIn* web = kit.server;
  server.handle("TAX_CERT_URL_REQUEST", kit.session([web](const ReceivedPacket&, int) {
                  // The base address is asked for at each request, not fixed at installation.
                  return Answer::ok(Body::text(web->webHttpsUrl() + "/demo/tax-certificate"));
                }));
  // The certificate registration page the address leads to.
  server.route("GET", "/demo/tax-certificate",
               WebAnswer::text("<!DOCTYPE html><html lang=\"ko\"><head><meta charset=\"utf-8\">"
                               "<title>Tarsel demo tax certificate</title></head><body><h1>인증서 등록/갱신</h1>"
                               "<p>The stand-in's demo agency serves this page in place of the tax service's "
                               "certificate registration.</p></body></html>",
                               "text/html;charset=UTF-8"));
  // The bills of the asked company (either side), shop and item dates.
  server.handle("TAX_BILL_SEARCH_REQUEST", kit.session([kit, bills](const ReceivedPacket& request, int) {
                  const JsonValue& q = request.body();
                  const long long company = q["companyNo"].asInt(), shop = q["shopNo"].asInt();
                  const std::string from = q["fromItemDate"].asString(), to = q["toItemDate"].asString();
                  std::vector<JsonValue> found;
                  for (const JsonValue& given : bills) {
                    // The dates can only be compared once the placeholders are filled. The filled
                    // copy serves the tests; the list gets the bill as stored.
                    const JsonValue b = kit.fill(given, false);
                    const std::string at = b["itemDate"].asString();
                    // A bill stays if the company is on either side; 0 or less means no
                    // restriction. The shop test works the same way.
                    if (company > 0 && b["fromCompanyNo"].asInt() != company && b["toCompanyNo"].asInt() != company)
                      continue;
                    if (shop > 0 && b["fromShopNo"].asInt() != shop && b["toShopNo"].asInt() != shop) continue;
                    // Compared as text, which sorts year-first dates correctly. Both bounds are
                    // inclusive, and an empty one leaves that side open.
                    if ((!from.empty() && at < from) || (!to.empty() && at > to)) continue;
                    found.push_back(given);
                  }
                  return kit.serve(kit.listBody(request, found));
                }));
}

}  // namespace demo

}  // namespace standin
