/*
 * Asks outside map services and the agency server for route distances, address candidates and
 * whether a login id is taken, and reads the JSON replies. The GET requests meet in getJson, which
 * gives back JSON text that each caller parses again; the agency questions go through the post
 * helpers instead. Each address search fills an AddressParts and addressResult gives it one common
 * shape, so several sources can append to the same array. Nothing is kept between calls: what the
 * routines share at file level is constant.
 */
#include "net/WebApi.h"

#include <QUrl>
#include <array>
#include <charconv>
#include <cmath>
#include <vector>

#include "core/CommonUtils.h"
#include "core/Constants.h"
#include "core/DeploySettings.h"
#include "core/LogUtils.h"
#include "net/RestSender.h"
#include "platform/WinapiUtils.h"

namespace ApiUtils {

namespace {

const char* const unit = "ApiUtils";
// Sent by proc_RestGet, and so with both route requests; the two GET routines that carry keys pass
// an empty user agent instead.
const char* const browserUserAgent =
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/90.0.4430.85 "
    "Safari/537.36";
// Whole header lines, name included. getJson puts them ahead of the caller's own headers.
const QList<QByteArray> acceptHeaders{"Accept: application/json, text/plain; q=0.9, text/html;q=0.8,",
                                      "Accept-Charset: UTF-8, *;q=0.8"};
// In kilometres. func_GetDistance multiplies by 1000 to answer in metres, so a change of unit here
// must change that factor too.
constexpr double earthRadiusKm = 6376.5;

}  // namespace

QString func_ServiceHost(const char* key) {
  QString host = DeploySettings::instance().required(QString::fromLatin1(key)).trimmed();
  const qsizetype scheme = host.indexOf(QLatin1String("://"));
  // Skips the three characters of "://" and all before them. A port stays, because only slashes at
  // the end are cut next. Callers put their own scheme in front of the result, so one left here
  // would appear twice.
  if (scheme >= 0) host = host.mid(scheme + 3);
  while (host.endsWith(QLatin1Char('/'))) host.chop(1);
  return host;
}

namespace {

// The route services: plain HTTP only below Windows 6.1.
QString routeScheme() {
  return WinapiUtils::func_GetOsVersion() < 6.1 ? QStringLiteral("http://") : QStringLiteral("https://");
}

// Leaves exactly one "/" at the seam, however many either side brings: "base//" and "/path" give
// "base/path".
QString joined(const QString& baseUrl, const QString& resource) {
  // The route calls depend on this: they pass a finished URL with its query string, to which no
  // slash may be added.
  if (resource.isEmpty()) return baseUrl;
  QString base = baseUrl;
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  QString rest = resource;
  while (rest.startsWith(QLatin1Char('/'))) rest.remove(0, 1);
  return base + QLatin1Char('/') + rest;
}

// Nothing here percent-encodes the URL, so a caller must encode free text before it goes in.
QString getJson(const QString& url, const QList<QByteArray>& extraHeaders, const QByteArray& userAgent) {
  TWebRequest request;
  request.url = url.toUtf8();
  request.headers = acceptHeaders + extraHeaders;
  request.userAgent = userAgent;
  TRestResponse response;
  proc_WebRequest(response, request);
  const JsonValue reply = response.jsonValue();
  if (!reply) throw TWebReplyError("the reply is not JSON");
  // Writing the parsed value out again gives callers compact text, whatever the spacing of the
  // reply was.
  return reply.toJsonText();
}

// Encodes the UTF-8 bytes of all but letters, digits and "-._~". A "&", "=" or "#" typed into an
// address therefore cannot end the query value early, and a space becomes "%20".
QString encoded(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

// A member that must be an object; its absence is a fault of the reply.
JsonObject needObject(const JsonObject& parent, const char* key) {
  // A null parent counts as a missing member, so both cases end in the same exception.
  JsonObject object = parent ? jValueToObject(parent, key) : JsonObject();
  if (!object) throw TWebReplyError(std::string("the reply has no object \"") + key + "\"");
  return object;
}

// The text for the log line that opens each route request; it has the same order as the markers
// filled by routeText.
QString coordinates(const TNaverDirectionsForm& form) {
  return func_GeneralNumberText(form.startLng) + QLatin1Char(',') + func_GeneralNumberText(form.startLat) +
         QLatin1Char(',') + func_GeneralNumberText(form.goalLng) + QLatin1Char(',') +
         func_GeneralNumberText(form.goalLat);
}

// "start:%g,%g|destination:%g,%g" and the like, in request order.
QString routeText(const QString& pattern, const TNaverDirectionsForm& form) {
  // All four values go in with one call, so text already inserted is not searched for markers
  // again. A "%" followed by a digit in the pattern is read as a marker, so percent-escapes do not
  // belong there.
  return pattern.arg(func_GeneralNumberText(form.startLng), func_GeneralNumberText(form.startLat),
                     func_GeneralNumberText(form.goalLng), func_GeneralNumberText(form.goalLat));
}

// Reads "summary"."distance" of the first route, when there is one.
void readFirstRoute(const JsonArray& routes, TNaverDirectionsDto& result) {
  // No routes is a normal answer, not an error: routeFound stays false and the caller decides what
  // comes next.
  if (routes.count() == 0) return;
  const JsonObject first = routes.objectAt(0);
  if (!first) throw TWebReplyError("the first route is not an object");
  const JsonObject summary = needObject(first, "summary");
  result.routeDistance = jValueToFloat(summary, "distance");
  // Set last, so an exception on the way here leaves the result marked as not found.
  result.routeFound = true;
}

// One candidate of the address search.
struct AddressParts {
  QString jibunAddress, roadAddress;
  double lng = 0, lat = 0;
  QString siNm, sggNm, emdNm, riNm, bunji;          // lot-number address
  QString roadSiNm, roadSggNm, roadEmdNm, roadRiNm;  // road-name address
  // "building" ends up in the lot-number part and "roadBuilding" in the road part. A source that
  // knows a single building name has to set both.
  QString roadBunji, building, roadBuilding;
};

// One of the two part objects: six named texts, then "lng" and "lat".
JsonObject partsObject(const std::array<const char*, 6>& keys, const std::array<QString, 6>& values, double lng,
                       double lat) {
  JsonObject parts = JsonObject::create();
  // Key and value are paired by position alone, so both lists must keep the same order. A list
  // that is one entry short still compiles and leaves a null key or an empty text at its end.
  for (std::size_t i = 0; i < keys.size(); ++i) jAddString(parts, keys[i], values[i]);
  jAddFloat(parts, "lng", lng);
  jAddFloat(parts, "lat", lat);
  return parts;
}

JsonObject addressResult(const AddressParts& p) {
  JsonObject result = JsonObject::create();
  jAddString(result, "jibunAddress", p.jibunAddress);
  jAddString(result, "roadAddress", p.roadAddress);
  jAddFloat(result, "lng", p.lng);
  jAddFloat(result, "lat", p.lat);
  // Both parts repeat the coordinates of the whole result, so a reader of either part needs
  // nothing else to place it.
  jAddObject(result, "jibun",
             partsObject({"jibunSiNm", "jibunSggNm", "jibunEmdNm", "jibunRiNm", "jibunBunji", "jibunBuilding"},
                         {p.siNm, p.sggNm, p.emdNm, p.riNm, p.bunji, p.building}, p.lng, p.lat));
  jAddObject(result, "road",
             partsObject({"roadSiNm", "roadSggNm", "roadEmdNm", "roadRiNm", "roadBunji", "roadBuilding"},
                         {p.roadSiNm, p.roadSggNm, p.roadEmdNm, p.roadRiNm, p.roadBunji, p.roadBuilding}, p.lng,
                         p.lat));
  return result;
}

// "%d" or "%d-%d" when the second number is not 0.
QString lotNumber(const JsonObject& object, const char* mainKey, const char* subKey) {
  // A main number of 0 is still written: 0 and 3 give "0-3", while 12 and 0 give "12".
  const qint32 sub = jValueToInteger(object, subKey);
  const QString main = QString::number(jValueToInteger(object, mainKey));
  return sub != 0 ? main + QLatin1Char('-') + QString::number(sub) : main;
}

QString stripped(const JsonObject& object, const char* key) {
  return func_StripMarks(jValueToString(object, key), QStringLiteral(" "));
}

// The address searches swallow their errors; only a missing setting, a
// fault of the deployment, is reported.
void reportSetting(const TSettingMissing& missing, const char* routine) {
  proc_WriteLog(QString::fromLatin1(unit), QString::fromLatin1(routine), QString::fromUtf8(missing.what()));
}

}  // namespace

QString func_GeneralNumberText(double value) {
  char buffer[64];
  // to_chars ignores the locale, so the decimal sign is "." on every system. Trailing zeros are
  // dropped (127.0 gives "127"), and very small or large values take an exponent (0.00001 gives
  // "1e-05"). Fifteen digits with sign, point and exponent fit the 64 bytes easily.
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  if (written.ec != std::errc()) return QStringLiteral("0");
  return QString::fromLatin1(buffer, written.ptr - buffer);
}

// ---------------------------------------------------------------------------
// GET routines

void proc_RestGet(const QString& baseUrl, const QString& resource, QString& text) {
  text = getJson(joined(baseUrl, resource), {}, browserUserAgent);
}

void proc_RestGetNaver(const QString& url, const QString& keyId, const QString& key, const QString& query,
                       QString& text) {
  // A URL that already has a query string is extended with "&query=", any other gets "?query=".
  const QChar glue = url.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?');
  text = getJson(url + glue + QStringLiteral("query=") + encoded(query),
                 {"X-NCP-APIGW-API-KEY-ID: " + keyId.toUtf8(), "X-NCP-APIGW-API-KEY: " + key.toUtf8()}, {});
}

void proc_RestGetKakao(const QString& baseUrl, const QString& resource, const QString& key, const QString& query,
                       QString& text) {
  QString path = resource;
  // Replaced before the path is joined to the base. A resource without the marker is sent as it
  // stands, and the query is then not part of the request.
  path.replace(QLatin1String("{query}"), encoded(query));
  text = getJson(joined(baseUrl, path), {"Authorization: KakaoAK " + key.toUtf8()}, {});
}

// ---------------------------------------------------------------------------
// Routes and distance

void proc_NaverDirectionsCar(const TNaverDirectionsForm& form, TNaverDirectionsDto& result) {
  // Cleared first, so a result object used again cannot show the distance of an earlier route.
  result = TNaverDirectionsDto();
  proc_WriteLogLine(QString::fromLatin1(unit), QStringLiteral("proc_NaverDirectionsCar"), coordinates(form));
  try {
    const QString url =
        routeScheme() + func_ServiceHost(SettingKey::naverRouteUrl) +
        routeText(QStringLiteral("/api/car-search-static-map?phase=real&customDeco=s:path_car|start:%1,%2|"
                                 "destination:%3,%4"),
                  form);
    QString text;
    proc_RestGet(url, QString(), text);
    const JsonObject reply = jParseObject(text.toUtf8());
    if (reply) {
      const JsonObject res = needObject(reply, "res");
      // Another code raises nothing. It leaves routeFound false and so leads to the mobile service
      // below.
      if (jValueToString(res, "code") == QLatin1String("0")) {
        const JsonObject route = needObject(res, "route");
        // The array is taken by position, as the first member of "route", whatever that member is
        // called. An empty "route" gives a null array and ends in the exception below.
        const JsonArray routes = route.count() > 0 ? route.valueAt(0).toArray() : JsonArray();
        if (!routes) throw TWebReplyError("the route holds no array");
        readFirstRoute(routes, result);
      }
    }
    // Reached only when nothing was thrown: for a null reply, a code other than "0" or an empty
    // list of routes. An exception above jumps past this fallback to the handler.
    if (!result.routeFound) {
      result = TNaverDirectionsDto();
      proc_NaverMobileCar(form, result);
    }
  } catch (const std::exception& e) {
    // The result needs no clearing here, since routeFound is set only after the last step that can
    // throw in readFirstRoute, and proc_NaverMobileCar handles its own standard exceptions.
    proc_WriteLog(QString::fromLatin1(unit), QStringLiteral("proc_NaverDirectionsCar"), QString::fromUtf8(e.what()));
  }
}

void proc_NaverMobileCar(const TNaverDirectionsForm& form, TNaverDirectionsDto& result) {
  result = TNaverDirectionsDto();
  proc_WriteLogLine(QString::fromLatin1(unit), QStringLiteral("proc_NaverMobileCar"), coordinates(form));
  try {
    const QString url = routeScheme() + func_ServiceHost(SettingKey::naverMobileRouteUrl) +
                        routeText(QStringLiteral("/spirra/findCarRoute.naver?route=route3&output=json&result=web3&"
                                                 "coord_type=latlng&search=0&car=0&mileage=12.4&start=%1,%2&"
                                                 "destination=%3,%4"),
                                  form);
    QString text;
    proc_RestGet(url, QString(), text);
    const JsonObject reply = jParseObject(text.toUtf8());
    const JsonArray routes = reply ? jValueToArray(reply, "routes") : JsonArray();
    // Unlike the first service, a reply without "routes" is not reported; the result just stays
    // not found.
    if (routes) readFirstRoute(routes, result);
  } catch (const std::exception& e) {
    result = TNaverDirectionsDto();
    proc_WriteLog(QString::fromLatin1(unit), QStringLiteral("proc_NaverMobileCar"), QString::fromUtf8(e.what()));
  }
}

double func_GetDistance(double lng1, double lat1, double lng2, double lat2) {
  const double radLat1 = func_DegToRad(lat1);
  const double radLat2 = func_DegToRad(lat2);
  const double halfLat = std::sin((radLat2 - radLat1) / 2);
  const double halfLng = std::sin((func_DegToRad(lng2) - func_DegToRad(lng1)) / 2);
  // The haversine term: 0 for equal points, 1 for opposite ones. The cosines shrink the share of
  // the longitude difference towards the poles.
  const double h = halfLat * halfLat + std::cos(radLat1) * std::cos(radLat2) * halfLng * halfLng;
  // Twice the arc tangent is the angle between the points in radians. One degree of latitude gives
  // about 0.0174533, times 6376.5 and 1000 about 111291 metres.
  const double distance = 2 * std::atan2(std::sqrt(h), std::sqrt(1 - h)) * earthRadiusKm * 1000;
  // Equal points also give 0, so a caller cannot tell a fault from no distance by the value alone.
  return std::isfinite(distance) ? distance : 0;
}

// ---------------------------------------------------------------------------
// Address search

void proc_NaverGeocode(const JsonArray& results, const QString& query) {
  // The array is a handle: appending through this const reference changes the caller's array. A
  // null handle has nowhere to append to, so no request is sent.
  if (query.isEmpty() || !results) return;
  try {
    const QString url = QStringLiteral("https://") + func_ServiceHost(SettingKey::naverGeocodeUrl) +
                        QStringLiteral("/map-geocode/v2/geocode");
    QString text;
    proc_RestGetNaver(url, Constants::naverKeyId(), Constants::naverKey(), query, text);
    proc_WriteTextLog(text);
    const JsonObject reply = jParseObject(text.toUtf8());
    if (!reply) return;
    const JsonArray addresses = jValueToArray(reply, "addresses");
    for (int i = 0; addresses && i < addresses.count(); ++i) {
      const JsonObject address = addresses.objectAt(i);
      // Ends the whole reading instead of skipping one entry; candidates appended before this one
      // stay.
      if (!address) return;
      AddressParts p;
      QString roadName;
      const JsonArray elements = jValueToArray(address, "addressElements");
      for (int e = 0; elements && e < elements.count(); ++e) {
        const JsonObject element = elements.objectAt(e);
        if (!element) return;
        const JsonArray types = jValueToArray(element, "types");
        // Only the first type of an element decides where its name goes; further types are
        // ignored.
        const QString kind = types ? types.textAt(0) : QString();
        const QString name = jValueToString(element, "longName");
        // An unknown kind is passed over, and of a repeated kind the last name wins. The road name
        // is held aside, because its field depends on whether an "RI" element turns up anywhere in
        // the list.
        if (kind == QLatin1String("SIDO")) p.siNm = name;
        else if (kind == QLatin1String("SIGUGUN")) p.sggNm = name;
        else if (kind == QLatin1String("DONGMYUN")) p.emdNm = name;
        else if (kind == QLatin1String("RI")) p.riNm = name;
        else if (kind == QLatin1String("ROAD_NAME")) roadName = name;
        else if (kind == QLatin1String("BUILDING_NUMBER")) p.roadBunji = name;
        else if (kind == QLatin1String("BUILDING_NAME")) p.building = name;
        else if (kind == QLatin1String("LAND_NUMBER")) p.bunji = name;
      }
      p.roadSiNm = p.siNm;
      p.roadSggNm = p.sggNm;
      // With a "RI" the road name sits one level lower: "DONGMYUN" goes to roadEmdNm and the road
      // to roadRiNm. Without one the road name itself takes roadEmdNm and roadRiNm stays empty.
      // This must run after the element loop, when all names are known.
      if (!p.riNm.isEmpty()) {
        p.roadEmdNm = p.emdNm;
        p.roadRiNm = roadName;
      } else {
        p.roadEmdNm = roadName;
      }
      p.roadBuilding = p.building;
      p.jibunAddress = jValueToString(address, "jibunAddress");
      p.roadAddress = jValueToString(address, "roadAddress");
      // "x" is the longitude and "y" the latitude; swapping them would still compile and give
      // wrong places.
      p.lng = jValueToFloat(address, "x");
      p.lat = jValueToFloat(address, "y");
      results.append(addressResult(p));
    }
  } catch (const TSettingMissing& missing) {
    reportSetting(missing, "proc_NaverGeocode");
  } catch (...) {
  }
}

void proc_KakaoAddressSearch(const JsonArray& results, const QString& query) {
  if (query.isEmpty() || !results) return;
  try {
    const QString base = QStringLiteral("https://") + func_ServiceHost(SettingKey::kakaoApiUrl);
    QString text;
    proc_RestGetKakao(base, QStringLiteral("v2/local/search/address.json?query={query}"), Constants::kakaoRestKey(),
                      query, text);
    proc_WriteTextLog(text);
    const JsonObject reply = jParseObject(text.toUtf8());
    if (!reply) return;
    const JsonArray documents = jValueToArray(reply, "documents");
    for (int i = 0; documents && i < documents.count(); ++i) {
      const JsonObject document = documents.objectAt(i);
      if (!document) return;
      AddressParts p;
      // Either part may be missing from a document. Its fields then stay empty and the candidate
      // is still appended.
      if (const JsonObject address = jValueToObject(document, "address")) {
        p.jibunAddress = stripped(address, "address_name");
        p.siNm = stripped(address, "region_1depth_name");
        p.sggNm = stripped(address, "region_2depth_name");
        const QString area = stripped(address, "region_3depth_name");
        const QStringList words = area.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The third-level name may hold two levels in one text. "A B" gives emdNm "A" and riNm
        // "B"; a lone "A" goes to emdNm whole, with a single space, not an empty text, as riNm.
        // Words after the second are dropped.
        p.emdNm = words.size() >= 2 ? words[0] : area;
        p.riNm = words.size() >= 2 ? words[1] : QStringLiteral(" ");
        p.bunji = lotNumber(address, "main_address_no", "sub_address_no");
        // A mountain lot is marked by a prefix, so numbers 12 and 3 give "산12-3".
        if (jValueToString(address, "mountain_yn") == QLatin1String("Y")) p.bunji = QStringLiteral("산") + p.bunji;
      }
      if (const JsonObject road = jValueToObject(document, "road_address")) {
        p.roadAddress = stripped(road, "address_name");
        p.roadSiNm = stripped(road, "region_1depth_name");
        p.roadSggNm = stripped(road, "region_2depth_name");
        const QString roadName = stripped(road, "road_name");
        const QStringList words = stripped(road, "region_3depth_name").split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The same placing as in proc_NaverGeocode: with two words the first is kept and the road
        // name goes one level lower; with fewer the road name takes roadEmdNm and the area word is
        // not used.
        p.roadEmdNm = words.size() < 2 ? roadName : words[0];
        p.roadRiNm = words.size() < 2 ? QStringLiteral(" ") : roadName;
        p.roadBunji = lotNumber(road, "main_building_no", "sub_building_no");
        // The building name is read from the road part only, then also serves the lot-number part.
        // A document without "road_address" has no building name in either.
        p.building = stripped(road, "building_name");
        p.roadBuilding = p.building;
      }
      // Taken from the document itself, so the coordinates do not depend on which of the two parts
      // is present.
      p.lng = jValueToFloat(document, "x");
      p.lat = jValueToFloat(document, "y");
      results.append(addressResult(p));
    }
  } catch (const TSettingMissing& missing) {
    reportSetting(missing, "proc_KakaoAddressSearch");
  } catch (...) {
  }
}

JsonObject func_AddressLocationSearchBody(qint32 companyNo, const QString& address) {
  JsonObject body = JsonObject::create();
  jAddInteger(body, "companyNo", companyNo);
  jAddString(body, "address", address);
  return body;
}

void proc_GetRestAddressLocationSearch(const JsonArray& results, qint32 companyNo, const QString& address) {
  // An empty address or a null array sends no request.
  if (address.isEmpty() || !results) return;
  try {
    JsonObject header = JsonObject::create();
    jAddString(header, "serviceCode", QStringLiteral("ADDRESS_LOCATION_SEARCH_REQUEST"));
    TRestResponse response;
    proc_RestPost(response, std::move(header), func_AddressLocationSearchBody(companyNo, address));
    const JsonObject reply = response.jsonValue().toObject();
    if (!reply) return;
    const JsonObject replyHeader = jValueToObject(reply, "header");
    if (!replyHeader || jValueToString(replyHeader, "resultCode") != QLatin1String("0000")) return;
    const JsonArray list = jValueToArray(jValueToObject(reply, "body"), "list");
    // Appended only once every element was read.
    std::vector<JsonObject> found;
    for (int i = 0; list && i < list.count(); ++i) {
      const JsonObject item = list.objectAt(i);
      if (!item) return;
      // Only the two full address texts and the coordinates are filled from this source; the names
      // inside "jibun" and "road" stay empty.
      AddressParts p;
      // Trimming works on the ends only: it removes the spaces left by an empty first or last
      // piece, while an empty middle piece leaves two spaces in a row.
      p.jibunAddress = (jValueToString(item, "address") + QLatin1Char(' ') + jValueToString(item, "addressBunji") +
                        QLatin1Char(' ') + jValueToString(item, "addressDetail"))
                           .trimmed();
      p.roadAddress =
          (jValueToString(item, "addressStreet") + QLatin1Char(' ') + jValueToString(item, "addressBuilding")).trimmed();
      p.lng = jValueToFloat(item, "lng");
      p.lat = jValueToFloat(item, "lat");
      found.push_back(addressResult(p));
    }
    // Nothing before this point touches the caller's array, so each early return and each
    // exception above leaves it unchanged. Errors end silently here, a missing setting included,
    // unlike in the two outside searches.
    for (JsonObject& item : found) results.append(std::move(item));
  } catch (...) {
  }
}

// ---------------------------------------------------------------------------
// Login id

namespace {

// The id question; the reply's header into `header`. Raises as
// func_GetRestIdDuplicated does.
bool askIdDuplicated(const QString& kind, const QString& id, THeader& header, bool& answered) {
  JsonObject body = JsonObject::create();
  jAddString(body, "no", QString());
  jAddString(body, "id", id);
  TRestResponse response;
  // The kind is the front of the service code: "STAFF" asks "STAFF_ID_DUPLICATED_REQUEST".
  proc_RestPostCodeLast(response, kind + QStringLiteral("_ID_DUPLICATED_REQUEST"), std::move(body));
  const JsonObject reply = response.jsonValue().toObject();
  const JsonObject replyHeader = reply ? jValueToObject(reply, "header") : JsonObject();
  if (!replyHeader) throw TWebReplyError("the reply has no header");
  proc_GetHeader(replyHeader, header);
  // Returns with "answered" untouched, so callers must set it to false beforehand.
  if (header.resultCode != QLatin1String("0000")) return false;
  const JsonObject replyBody = jValueToObject(reply, "body");
  const JsonValue duplicated = replyBody ? jValueToValue(replyBody, "duplicated") : JsonValue();
  // Tells a real false from a "duplicated" that is missing or of another type, which the returned
  // value alone cannot show.
  answered = duplicated && duplicated.isBoolean();
  return replyBody && jValueToBoolean(replyBody, "duplicated");
}

}  // namespace

bool func_GetRestIdDuplicated(const QString& kind, const QString& id) {
  if (kind.isEmpty() || id.isEmpty()) return false;
  THeader header;
  bool answered = false;
  // The header and "answered" are dropped here, so false can also mean that the server refused the
  // question. A caller that must know the id is free needs the overload with the header.
  return askIdDuplicated(kind, id, header, answered);
}

bool func_GetRestIdDuplicated(const QString& kind, const QString& id, THeader& header) {
  // Cleared before the check for empty input, so a call that sends no request cannot leave the
  // code of an earlier answer behind.
  header = THeader();
  if (kind.isEmpty() || id.isEmpty()) return false;
  try {
    bool answered = false;
    const bool duplicated = askIdDuplicated(kind, id, header, answered);
    // Example: "0000" with an empty body returns false, which would read as a free id; the changed
    // code stops that. Codes other than "0000" are passed on as they came.
    if (header.resultCode == QLatin1String("0000") && !answered) header.resultCode = QStringLiteral("9999");
    return duplicated;
  } catch (const std::exception& e) {
    proc_WriteLog(QString::fromLatin1(unit), QStringLiteral("func_GetRestIdDuplicated"), QString::fromUtf8(e.what()));
    // The header may already hold "0000" when reading the body throws. Left in place, it would
    // make the false returned here look like a free id.
    header = THeader();
    return false;
  }
}

}  // namespace ApiUtils
