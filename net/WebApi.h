#pragma once
// Outside web calls: the car-route distance from the Naver map services, the
// address search through the agency server's address table, the Naver Cloud
// geocoder and the Kakao local search, the straight-line distance, and the
// login-id check on the agency server.
//
// Hosts are deployment settings (naver_geocode_url, naver_route_url,
// naver_mobile_route_url, kakao_api_url): the host, with its port when it is
// not the usual one, and no scheme (one given is replaced). The geocoder and
// Kakao go over HTTPS; the two route services too, and over plain HTTP only
// when os_version is below 6.1. Keys, requests and replies are never logged.

#include <QString>

#include "core/CustomDataTypeDto.h"
#include "net/ApiUtils.h"

namespace ApiUtils {

// Route request: degrees, start then goal, longitude before latitude.
struct TNaverDirectionsForm {
  double startLng = 0;
  double startLat = 0;
  double goalLng = 0;
  double goalLat = 0;
};

struct TNaverDirectionsDto {
  double routeDistance = 0;  // metres along the route
  bool routeFound = false;
};

// The car-route distance of the static route-map service; when it finds
// none, the mobile route service's. A failed first request (no answer, not
// JSON, a missing member) is reported as "ApiUtils", "proc_NaverDirectionsCar"
// and ends without the fallback: the result then stays not found, and the
// caller uses func_GetDistance.
void proc_NaverDirectionsCar(const TNaverDirectionsForm& form, TNaverDirectionsDto& result);
// The mobile route service alone; errors reported as "proc_NaverMobileCar".
void proc_NaverMobileCar(const TNaverDirectionsForm& form, TNaverDirectionsDto& result);

// Haversine distance in metres on a sphere of 6376.5 km; 0 on any arithmetic
// fault (a value that is not a number, an infinite one).
double func_GetDistance(double lng1, double lat1, double lng2, double lat2);

// Address search. Each source appends one address result per candidate to
// the caller's array, members in this order: "jibunAddress", "roadAddress",
// "lng", "lat", "jibun" {jibunSiNm, jibunSggNm, jibunEmdNm, jibunRiNm,
// jibunBunji, jibunBuilding, lng, lat}, "road" {roadSiNm, roadSggNm,
// roadEmdNm, roadRiNm, roadBunji, roadBuilding, lng, lat}.
//
// The geocoder and Kakao run only for a non-empty query; a failure ends the
// reading and keeps the candidates appended so far (only a missing setting
// is reported). The agency server's table appends its list only on "0000";
// any failure leaves the array as it was.
void proc_NaverGeocode(const JsonArray& results, const QString& query);
void proc_KakaoAddressSearch(const JsonArray& results, const QString& query);
void proc_GetRestAddressLocationSearch(const JsonArray& results, qint32 companyNo, const QString& address);
// The body of "ADDRESS_LOCATION_SEARCH_REQUEST" (also the road-address
// service's free point search): "companyNo" always, then "address".
JsonObject func_AddressLocationSearchBody(qint32 companyNo, const QString& address);

// Whether the agency server says the login id is taken; kind "STAFF" or
// "SHOP". False without a request when kind or id is empty; false unless
// "0000" with a body whose "duplicated" is true. Raises TRestTransportError
// when no reply came and TWebReplyError for a reply without a header.
bool func_GetRestIdDuplicated(const QString& kind, const QString& id);
// The same question with the answer's header. Never raises: without a reply,
// or with a reply that has no header, the header is left empty (its code
// none) and the failure goes to the error routine. A "0000" answer whose body
// has no boolean "duplicated" gives "9999", so only a "0000" header with
// `false` returned means the id is free.
bool func_GetRestIdDuplicated(const QString& kind, const QString& id, THeader& header);

// The GET routines the outside calls share (the sender's transport). Each
// gives the reply's JSON as compact text; raises TRestTransportError when no
// reply came and TWebReplyError when it is not JSON.
//
// proc_RestGet: base URL, then "/" and the resource when one is given; the
// browser user agent.
void proc_RestGet(const QString& baseUrl, const QString& resource, QString& text);
// The Naver Cloud key headers, and "query" URL-encoded into the query string.
void proc_RestGetNaver(const QString& url, const QString& keyId, const QString& key, const QString& query,
                       QString& text);
// "Authorization: KakaoAK <key>"; "{query}" of the resource replaced by the
// URL-encoded query.
void proc_RestGetKakao(const QString& baseUrl, const QString& resource, const QString& key, const QString& query,
                       QString& text);

// The host of an outside service's setting (scheme and trailing "/" taken
// off); raises TSettingMissing naming the setting when it is empty.
QString func_ServiceHost(const char* settingKey);

// "%g" as the services read it: up to 15 significant digits, the shortest
// form, "." decimals (127.0276245 stays 127.0276245).
QString func_GeneralNumberText(double value);

}  // namespace ApiUtils
