#pragma once

#include <QByteArray>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace pagrex {

// What a second launch of pagrex sends to the running one: the absolute paths of the files
// it was given, possibly none, in one or more frames. A frame is the payload's size as four
// big-endian bytes, then the payload, a JSON object {"files": [path, ...]}. The receiver
// answers each frame it has taken with one byte, acknowledgement.
//
// The socket is reachable by the same user only, but any program of theirs can write to it:
// the receiver treats every message as untrusted and drops anything it does not expect.
namespace InstanceMessage {

// Larger payloads are refused before they are read.
constexpr std::uint32_t maximumPayloadSize = 1024 * 1024;
constexpr int headerSize = 4;

constexpr char acknowledgement = '\x06';

// The frames carrying paths in order, each within maximumPayloadSize; one frame without
// paths when there are none.
QList<QByteArray> encode(const QStringList &paths);

// The payload size announced by a header of headerSize bytes.
std::uint32_t payloadSize(const QByteArray &header);

// The paths of a payload; nothing when it is not exactly the object above with absolute
// paths only.
std::optional<QStringList> decode(const QByteArray &payload);

} // namespace InstanceMessage
} // namespace pagrex
