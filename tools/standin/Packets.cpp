#include "tools/standin/Packets.h"

#include <zlib.h>

#include <cctype>
#include <stdexcept>

namespace standin {

const char* listenerName(Listener listener) {
  static const char* const names[] = {"rest-http", "rest-https", "web", "tcp"};
  return names[static_cast<int>(listener)];
}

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

JsonValue checkedJson(std::string_view json, const char* what) {
  std::string error;
  JsonValue v = JsonValue::parse(json, &error);
  if (v.isMissing()) {
    throw std::invalid_argument(std::string("stand-in body is not JSON (") + what + "): " + error);
  }
  return v;
}

}  // namespace

Body Body::absent() {
  Body b;
  b.absent_ = true;
  b.json_.clear();
  return b;
}

Body Body::null() { return json("null"); }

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

std::string responseCodeFor(const std::string& requestCode) {
  static const std::string suffix = "_REQUEST";
  if (requestCode.size() >= suffix.size() &&
      requestCode.compare(requestCode.size() - suffix.size(), suffix.size(), suffix) == 0) {
    return requestCode.substr(0, requestCode.size() - suffix.size()) + "_RESPONSE";
  }
  return requestCode;
}

std::string Answer::packetText(const ReceivedPacket* request) const {
  if (raw) return *raw;
  const JsonValue* reqHeader = request ? &request->header() : nullptr;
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
  if (deflateInit2(&zs, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("gzip: deflateInit2 failed");
  }
  std::string out;
  out.resize(deflateBound(&zs, static_cast<uLong>(bytes.size())) + 32);
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  zs.avail_in = static_cast<uInt>(bytes.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  const int rc = deflate(&zs, Z_FINISH);
  const auto written = zs.total_out;
  deflateEnd(&zs);
  if (rc != Z_STREAM_END) throw std::runtime_error("gzip: deflate did not finish");
  out.resize(written);
  return out;
}

}  // namespace standin
