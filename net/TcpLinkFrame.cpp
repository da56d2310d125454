/*
 * Frames outgoing texts and cuts an incoming byte stream back into payloads. Received bytes
 * collect in one buffer; start_ marks where the uncut part begins, and pending_ keeps a length
 * already read while its payload is still arriving. next() and peek() both rely on frontLength(),
 * but only next() moves start_ or sets pending_. After a bad length the reader does not move on by
 * itself, so clear() has to come before the bytes of a new stream.
 */
#include "net/TcpLinkFrame.h"

#include "core/CommonUtils.h"

namespace TcpLinkFrame {

QByteArray func_FrameOf(const QString& packetText) {
  const QString text = CommonUtils::trimText(packetText);
  if (text.isEmpty()) return {};
  // The length counts UTF-8 bytes, not characters: "é" is one character but gives 0000000002 and
  // two bytes.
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

std::uint64_t TTcpFrameReader::frontLength(TStatus& status, QString* why) const {
  status = TStatus::Frame;
  // The length field was checked by an earlier next() and is still in the buffer, so it is not
  // parsed again.
  if (pending_ > 0) return pending_;
  if (buffered() < TcpLinkFrame::lengthDigits) {
    status = TStatus::NeedMore;
    return 0;
  }
  const std::string_view field(buffer_.data() + start_, TcpLinkFrame::lengthDigits);
  std::uint64_t length = 0;
  for (char c : field) {
    if (c < '0' || c > '9') {
      status = TStatus::BadLength;
      if (why)
        *why = QStringLiteral("length field is not ten digits: %1")
                   .arg(QString::fromLatin1(QByteArray(field.data(), qsizetype(field.size())).toPercentEncoding()));
      return 0;
    }
    // Ten digits give at most 9999999999, so the sum cannot overflow 64 bits.
    length = length * 10 + std::uint64_t(c - '0');
  }
  if (length == 0) {
    status = TStatus::BadLength;
    if (why) *why = QStringLiteral("length field is zero");
    return 0;
  }
  if (length > maxPayload_) {
    status = TStatus::BadLength;
    if (why) *why = QStringLiteral("frame of %1 bytes is over the limit of %2").arg(length).arg(maxPayload_);
    return 0;
  }
  return length;
}

TTcpFrameReader::TStatus TTcpFrameReader::peek() const {
  TStatus status;
  const std::uint64_t length = frontLength(status, nullptr);
  if (status != TStatus::Frame) return status;
  return buffered() < length + TcpLinkFrame::lengthDigits ? TStatus::NeedMore : TStatus::Frame;
}

TTcpFrameReader::TStatus TTcpFrameReader::next(std::string& payload, QString& why) {
  TStatus status;
  const std::uint64_t length = frontLength(status, &why);
  if (status != TStatus::Frame) return status;
  // Stored before the size test, so that a frame still arriving keeps its length for the next call
  // and for pendingLength(). A payload of 123 bytes needs 133 buffered bytes before it is cut.
  pending_ = length;
  if (buffered() < pending_ + TcpLinkFrame::lengthDigits) return TStatus::NeedMore;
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
  // A length left over here would make the first bytes of the next stream pass for the rest of an
  // old frame.
  pending_ = 0;
}
