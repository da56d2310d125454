// The demo agency's outside web services: geocoder and Kakao candidates and
// car routes of the demo area (demo/web.json), behind the keys of the
// deployment settings the console reads; the web site's manual page.

#include <set>
#include <string>

#include "core/DeploySettings.h"
#include "tools/standin/DemoKit.h"
#include "tools/standin/OutsideWeb.h"

namespace standin {

namespace demo {

void installWeb(const Kit& kit) {
  const JsonValue file = readFile(kit.st->folder, "web.json");
  const DeploySettings& settings = DeploySettings::instance();
  auto key = [&](const char* name) { return settings.text(QString::fromLatin1(name)).toStdString(); };
  OutsideWeb web(*kit.server, {key(SettingKey::naverKeyId), key(SettingKey::naverKey), key(SettingKey::kakaoRestKey),
                               key(SettingKey::publicDataServiceKey)});
  // Each entry answers its own query, and its road and town names answer any
  // query that holds them (the first entry of a name).
  std::set<std::string> geocodeWords, kakaoWords;
  for (const JsonValue& entry : listOf(file, "geocode", "web.json")) {
    web.addGeocode(entry["query"].asString(), entry["addresses"].toJson());
    for (const JsonValue& address : entry["addresses"].items())
      for (const JsonValue& part : address["addressElements"].items()) {
        const std::string type = part["types"][0].asString(), name = part["longName"].asString();
        if ((type == "ROAD_NAME" || type == "DONGMYUN") && !name.empty() && geocodeWords.insert(name).second)
          web.addGeocodeWord(name, entry["addresses"].toJson());
      }
  }
  for (const JsonValue& entry : listOf(file, "kakao", "web.json")) {
    web.addKakao(entry["query"].asString(), entry["documents"].toJson());
    for (const JsonValue& document : entry["documents"].items())
      for (const std::string& name :
           {document["road_address"]["road_name"].asString(), document["address"]["region_3depth_name"].asString()})
        if (!name.empty() && kakaoWords.insert(name).second) web.addKakaoWord(name, entry["documents"].toJson());
  }
  for (const JsonValue& route : listOf(file, "routes", "web.json"))
    web.addRoute(route["start"].asString(), route["goal"].asString(), route["metres"].asDouble());
  for (const JsonValue& business : listOf(file, "businesses", "web.json")) {
    web.addBusiness(business["digits"].asString(), business["b_stt_cd"].asString(), business["b_stt"].asString(),
                    business["tax_type"].asString());
    web.addTaxpayer(business["digits"].asString(), business["taxpayer"].asString());
  }
  // The web site's manual page, which the console's "메뉴얼보기" opens.
  kit.server->route("GET", "/manual/",
                    WebAnswer::text("<!DOCTYPE html><html lang=\"ko\"><head><meta charset=\"utf-8\">"
                                    "<title>Tarsel demo manual</title></head><body><h1>Tarsel demo manual</h1>"
                                    "<p>The stand-in's demo agency serves this page in place of the web site's "
                                    "manual.</p></body></html>",
                                    "text/html;charset=UTF-8"));
}

}  // namespace demo

}  // namespace standin
