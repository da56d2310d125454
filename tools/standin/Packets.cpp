/*
 * Reads fields out of received requests and builds the answers to them. Web answers are plain
 * records of body or file, content type and status. Packet answers take a Body, whose factories
 * check JSON text when it is handed in, pass through an Answer factory and the chained with...
 * methods, and end in packetText, which joins header and body and takes from the request the
 * values that the answer left open. gzipBytes compresses bytes independently of all this.
 */
#include "tools/standin/Packets.h"

#include <zlib.h>

#include <cctype>
#include <stdexcept>

namespace standin {

// The names are indexed by the enumerator's value, so they must stay in the order of Listener; a
// new listener needs its name at the same position.
const char* listenerName(Listener listener) {
  static const char* const names[] = {"rest-http", "rest-https", "web", "tcp", "web-https"};
  return names[static_cast<int>(listener)];
}

// Names compare without regard to case, and the first match wins. A missing header and an empty
// one both give an empty string.
std::string ReceivedPacket::httpHeader(std::string_view name) const {
  auto same = [](std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
        return false;
      }
    }
    return true;
  };
  for (const auto& [k, v] : httpHeaders) {
    if (same(k, name)) return v;
  }
  return {};
}

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Turns '+' into a blank and %XX into one byte: "%2C" is 2 * 16 + 12 = 44, a comma. A percent sign
// without two hex digits after it is kept as written, so malformed input doesn't fail.
std::string decodeQueryPart(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%' && i + 2 < s.size() && hexDigit(s[i + 1]) >= 0 &&
               hexDigit(s[i + 2]) >= 0) {
      out += static_cast<char>(hexDigit(s[i + 1]) * 16 + hexDigit(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// Calls f(name, value) for each item of a raw query, decoded, until f returns true.
template <class F>
bool eachQueryItem(std::string_view query, F f) {
  while (!query.empty()) {
    // Items are cut at '&' and '=' before decoding, so encoded ones stay inside the value:
    // "a=1%262" gives "1&2". Only the first '=' splits; an item without one has an empty value,
    // and the empty item in "a&&b" is passed over.
    const std::size_t amp = query.find('&');
    const std::string_view item = query.substr(0, amp);
    const std::size_t eq = item.find('=');
    const std::string name = decodeQueryPart(item.substr(0, eq));
    const std::string value = eq == std::string_view::npos ? std::string() : decodeQueryPart(item.substr(eq + 1));
    if (!item.empty() && f(name, value)) return true;
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  return false;
}

}  // namespace

// The first of repeated items counts. An absent item and an empty one both give an empty string;
// hasQueryItem tells them apart.
std::string ReceivedPacket::queryValue(std::string_view name) const {
  std::string found;
  eachQueryItem(query, [&](const std::string& n, const std::string& v) {
    if (n != name) return false;
    found = v;
    return true;
  });
  return found;
}

bool ReceivedPacket::hasQueryItem(std::string_view name) const {
  return eachQueryItem(query, [&](const std::string& n, const std::string&) { return n == name; });
}

WebAnswer WebAnswer::json(std::string json, int status) {
  WebAnswer a;
  a.body = std::move(json);
  a.status = status;
  return a;
}

WebAnswer WebAnswer::text(std::string text, std::string contentType, int status) {
  WebAnswer a;
  a.body = std::move(text);
  a.contentType = std::move(contentType);
  a.status = status;
  return a;
}

WebAnswer WebAnswer::fromFile(std::string path, std::string contentType) {
  WebAnswer a;
  // The type is derived from path here, before the next line moves path away.
  a.contentType = contentType.empty() ? contentTypeForFile(path) : std::move(contentType);
  a.file = std::move(path);
  return a;
}

WebAnswer WebAnswer::notFound() { return text("stand-in: not found\n", "text/plain;charset=UTF-8", 404); }

WebAnswer WebAnswer::serverError() { return text("stand-in: server error\n", "text/plain;charset=UTF-8", 500); }

WebAnswer WebAnswer::dropConnection() {
  WebAnswer a;
  a.drop = true;
  return a;
}

std::string contentTypeForFile(std::string_view path) {
  static const std::pair<const char*, const char*> types[] = {
      {".json", "application/json;charset=UTF-8"}, {".txt", "text/plain;charset=UTF-8"},
      {".ini", "text/plain;charset=UTF-8"},        {".xml", "text/xml;charset=UTF-8"},
      {".html", "text/html;charset=UTF-8"},        {".zip", "application/zip"},
  };
  for (const auto& [ext, type] : types) {
    const std::string_view e(ext);
    if (path.size() >= e.size() && path.substr(path.size() - e.size()) == e) return type;
  }
  return "application/octet-stream";
}

namespace {

JsonValue checkedJson(std::string_view json, const char* what) {
  std::string error;
  JsonValue v = JsonValue::parse(json, &error);
  if (v.isMissing()) {
    throw std::invalid_argument(std::string("stand-in body is not JSON (") + what + "): " + error);
  }
  return v;
}

}  // namespace

// Leaves the "body" member out of the packet, unlike null(), which writes "body":null.
Body Body::absent() {
  Body b;
  b.absent_ = true;
  b.json_.clear();
  return b;
}

Body Body::null() { return json("null"); }

// Keeps the given text rather than the parsed tree, so spacing, duplicate keys and number digits
// reach the packet as written.
Body Body::object(std::string_view json) {
  if (!checkedJson(json, "object").isObject()) throw std::invalid_argument("stand-in body is not a JSON object");
  Body b;
  b.json_ = std::string(json);
  return b;
}

Body Body::array(std::string_view json) {
  if (!checkedJson(json, "array").isArray()) throw std::invalid_argument("stand-in body is not a JSON array");
  Body b;
  b.json_ = std::string(json);
  return b;
}

Body Body::boolean(bool value) { return json(value ? "true" : "false"); }

Body Body::text(std::string_view text) {
  Body b;
  b.json_ = jsonQuote(text);
  return b;
}

Body Body::json(std::string_view json) {
  checkedJson(json, "value");
  Body b;
  b.json_ = std::string(json);
  return b;
}

Body Body::of(const JsonValue& value) {
  if (value.isMissing()) return absent();
  Body b;
  b.json_ = value.toJson();
  return b;
}

Answer Answer::ok(Body body) {
  Answer a;
  a.body = std::move(body);
  return a;
}

Answer Answer::fail(std::string resultCode, std::string resultMessage, Body body) {
  Answer a;
  a.resultCode = std::move(resultCode);
  a.resultMessage = std::move(resultMessage);
  a.body = std::move(body);
  return a;
}

Answer Answer::rawText(std::string bytes, int httpStatus, std::string contentType) {
  Answer a;
  a.raw = std::move(bytes);
  a.httpStatus = httpStatus;
  a.contentType = std::move(contentType);
  return a;
}

Answer Answer::dropConnection() {
  Answer a;
  a.drop = true;
  return a;
}

// Suits packets sent without a request: the code is set here because packetText would otherwise
// derive it from the request's code.
Answer Answer::push(std::string serviceCode, Body body) {
  Answer a;
  a.serviceCode = std::move(serviceCode);
  a.body = std::move(body);
  return a;
}

Answer& Answer::withResult(std::string code, std::string message) {
  resultCode = std::move(code);
  resultMessage = std::move(message);
  return *this;
}

Answer& Answer::withHeaderMember(std::string key, std::string json) {
  // Checked now because packetText parses it later without looking for errors. The value is JSON
  // text, so a string needs its own quotes.
  checkedJson(json, "header member");
  headerEdits.emplace_back(std::move(key), std::move(json));
  return *this;
}

Answer& Answer::withoutHeaderMember(std::string key) {
  headerEdits.emplace_back(std::move(key), std::nullopt);
  return *this;
}

Answer& Answer::withHttpHeader(std::string name, std::string value) {
  httpHeaders.emplace_back(std::move(name), std::move(value));
  return *this;
}

// "LOGIN_REQUEST" becomes "LOGIN_RESPONSE"; a code without that ending, or an empty one, comes
// back unchanged.
std::string responseCodeFor(const std::string& requestCode) {
  static const std::string suffix = "_REQUEST";
  if (requestCode.size() >= suffix.size() &&
      requestCode.compare(requestCode.size() - suffix.size(), suffix.size(), suffix) == 0) {
    return requestCode.substr(0, requestCode.size() - suffix.size()) + "_RESPONSE";
  }
  return requestCode;
}

std::string Answer::packetText(const ReceivedPacket* request) const {
  // Raw text, even an empty one, is returned alone, and the header fields, edits and body are
  // ignored.
  if (raw) return *raw;
  const JsonValue* reqHeader = request ? &request->header() : nullptr;
  // A value set on the answer comes first, then the one in the request's header, then an empty
  // string, which is also the result when there is no request.
  auto echo = [&](const std::optional<std::string>& set, const char* key) {
    if (set) return *set;
    return reqHeader ? (*reqHeader)[key].asString() : std::string();
  };
  JsonValue header = JsonValue::object();
  header.add("token", JsonValue::string(echo(token, "token")));
  header.add("traceNo", JsonValue::string(echo(traceNo, "traceNo")));
  header.add("serviceCode",
             JsonValue::string(serviceCode ? *serviceCode : responseCodeFor(request ? request->serviceCode : "")));
  header.add("partnerCode", JsonValue::string(partnerCode));
  header.add("brandCode", JsonValue::string(brandCode));
  header.add("resultCode", JsonValue::string(resultCode));
  header.add("resultMessage", JsonValue::string(resultMessage));
  header.add("resultParams", JsonValue::string(resultParams));
  header.add("errorMessage", JsonValue::string(errorMessage));
  std::string headerText;
  if (headerEdits.empty()) {
    headerText = header.toJson();
  } else {
    JsonValue edited = JsonValue::object();
    std::vector<std::pair<std::string, JsonValue>> members = header.members();
    // Edits run in call order on a copy of the members. A replaced member keeps its place, a new
    // one goes last, and removing an absent key does nothing. So removing "token" and then adding
    // it moves it from first to last.
    for (const auto& [key, json] : headerEdits) {
      auto it = members.begin();
      while (it != members.end() && it->first != key) ++it;
      if (!json) {
        if (it != members.end()) members.erase(it);
      } else if (it != members.end()) {
        it->second = JsonValue::parse(*json);
      } else {
        members.emplace_back(key, JsonValue::parse(*json));
      }
    }
    for (auto& [k, v] : members) edited.add(k, std::move(v));
    headerText = edited.toJson();
  }
  std::string text = "{\"header\":" + headerText;
  if (!body.isAbsent()) text += ",\"body\":" + body.json();
  text += "}";
  return text;
}

std::string gzipBytes(std::string_view bytes) {
  z_stream zs{};
  // Window bits of 15 plus 16 make zlib write a gzip header and trailer instead of its own.
  if (deflateInit2(&zs, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("gzip: deflateInit2 failed");
  }
  std::string out;
  // deflateBound gives an upper limit for the compressed size, so one deflate call with Z_FINISH
  // can finish and no loop is needed.
  out.resize(deflateBound(&zs, static_cast<uLong>(bytes.size())) + 32);
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  zs.avail_in = static_cast<uInt>(bytes.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  const int rc = deflate(&zs, Z_FINISH);
  const auto written = zs.total_out;
  // The stream is freed before the result is checked, so the throw below doesn't leak it.
  deflateEnd(&zs);
  if (rc != Z_STREAM_END) throw std::runtime_error("gzip: deflate did not finish");
  out.resize(written);
  return out;
}

}  // namespace standin
