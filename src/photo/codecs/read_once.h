#pragma once
// The picture readers' first step: the device's bytes read once, on first
// need, and the answer of their parsing kept for every later call. The bytes
// stay here, as the decoders read them in place.
#include "photo/codecs/picture_formats.h"

#include <QByteArray>
#include <QIODevice>

namespace photo::formats {

class ReadOnce {
public:
    // The first time: reads the device and runs `parse` on its bytes (a
    // QByteArray&); after that, whatever that first time answered.
    template <class Parse> bool operator()(QIODevice* device, Parse&& parse) {
        if (m_state != Unread) return m_state == Parsed;
        m_state = Failed;
        m_data = readAllOf(device);
        if (m_data.isEmpty() || !parse(m_data)) return false;
        m_state = Parsed;
        return true;
    }
    bool parsed() const { return m_state == Parsed; }
    bool unread() const { return m_state == Unread; }

private:
    enum State { Unread, Parsed, Failed };
    State m_state = Unread;
    QByteArray m_data;
};

} // namespace photo::formats
