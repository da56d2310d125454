// The demo agency's tax requests: a certificate valid to 2099, no tax-invoice
// membership yet, the member id "demo" taken, joins accepted, the
// certificate registration address, and the bills of demo/tax.json.

#include "tools/standin/DemoKit.h"

namespace standin {

namespace demo {

void installTax(const Kit& kit) {
  const std::vector<JsonValue> bills = listOf(readFile(kit.st->folder, "tax.json"), "bills", "tax.json");
  StandIn& server = *kit.server;

  server.handle("TAX_CERT_VALID_REQUEST", kit.session([kit](const ReceivedPacket&, int) {
                  JsonValue body = JsonValue::object();
                  body.add("expireDate", JsonValue::string("2099-12-31 23:59:59"));
                  body.add("invalidMessage", JsonValue::string(""));
                  return kit.serve(std::move(body));
                }));
  server.handle("TAX_MEMBER_CHECK_REQUEST",
                kit.session([](const ReceivedPacket&, int) { return Answer::ok(Body::boolean(false)); }));
  server.handle("TAX_MEMBER_ID_DUPLICATED_REQUEST", kit.session([](const ReceivedPacket& request, int) {
                  return Answer::ok(Body::boolean(request.body().asString() == "demo"));
                }));
  server.handle("TAX_MEMBER_JOIN_REQUEST", kit.session([](const ReceivedPacket& request, int) {
                  if (request.body()["id"].asString().empty() || request.body()["id"].asString() == "demo")
                    return Answer::fail("0013", "사용할 수 없는 아이디 입니다.");
                  return Answer::ok(Body::object());
                }));
  server.handle("TAX_CERT_URL_REQUEST", kit.session([](const ReceivedPacket&, int) {
                  return Answer::ok(Body::text("https://localhost/demo/tax-certificate"));
                }));
  server.handle("TAX_BILL_SEARCH_REQUEST", kit.session([kit, bills](const ReceivedPacket& request, int) {
                  return kit.serve(kit.listBody(request, bills));
                }));
}

}  // namespace demo

}  // namespace standin
