#include "net/TcpLinkFrame.h"

#include "core/CommonUtils.h"

namespace TcpLinkFrame {

QByteArray func_FrameOf(const QString& packetText) {
  const QString text = CommonUtils::trimText(packetText);
  if (text.isEmpty()) return {};
  const QByteArray payload = text.toUtf8();
  QByteArray frame =
      func_PadLeft(QString::number(payload.size()), QStringLiteral("0"), int(lengthDigits)).toLatin1();
  frame.append(payload);
  return frame;
}

}  // namespace TcpLinkFrame

TTcpFrameReader::TTcpFrameReader(std::uint64_t maxPayload) : maxPayload_(maxPayload) {}

void TTcpFrameReader::append(std::string_view bytes) {
  // Cut bytes are dropped once they make up most of the buffer, so a long
  // run of frames does not move the rest for every frame.
  if (start_ > 0 && start_ >= buffer_.size() / 2) {
    buffer_.erase(0, start_);
    start_ = 0;
  }
  buffer_.append(bytes);
}

TTcpFrameReader::TStatus TTcpFrameReader::next(std::string& payload, QString& why) {
  const std::size_t total = buffered();
  if (pending_ == 0) {
    if (total < TcpLinkFrame::lengthDigits) return TStatus::NeedMore;
    const std::string_view field(buffer_.data() + start_, TcpLinkFrame::lengthDigits);
    std::uint64_t length = 0;
    for (char c : field) {
      if (c < '0' || c > '9') {
        why = QStringLiteral("length field is not ten digits: %1")
                  .arg(QString::fromLatin1(QByteArray(field.data(), qsizetype(field.size())).toPercentEncoding()));
        return TStatus::BadLength;
      }
      length = length * 10 + std::uint64_t(c - '0');
    }
    if (length == 0) {
      why = QStringLiteral("length field is zero");
      return TStatus::BadLength;
    }
    if (length > maxPayload_) {
      why = QStringLiteral("frame of %1 bytes is over the limit of %2").arg(length).arg(maxPayload_);
      return TStatus::BadLength;
    }
    pending_ = length;
  }
  if (total < pending_ + TcpLinkFrame::lengthDigits) return TStatus::NeedMore;
  payload.assign(buffer_, start_ + TcpLinkFrame::lengthDigits, std::size_t(pending_));
  start_ += TcpLinkFrame::lengthDigits + std::size_t(pending_);
  pending_ = 0;
  if (start_ == buffer_.size()) {
    buffer_.clear();
    start_ = 0;
  }
  return TStatus::Frame;
}

void TTcpFrameReader::clear() {
  buffer_.clear();
  start_ = 0;
  pending_ = 0;
}
