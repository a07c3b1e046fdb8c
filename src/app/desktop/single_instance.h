#pragma once
// One running program per user session and data folder. The first start owns a
// well-known name on the session bus; a later start hands its file to it
// (org.freedesktop.Application at /org/kavelo/Kavelo: Open with the file's
// address, or Activate with nothing to open) and ends before it starts the
// player or shows a window. A first program that does not answer in time does
// not hold up a later start: that one then runs on its own.

#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <functional>

namespace session {

inline constexpr const char* ServiceName = "org.kavelo.Kavelo";
inline constexpr const char* ObjectPath = "/org/kavelo/Kavelo";
// How long a later start waits for the first program's answer: a busy program
// answers within it, a hung one holds the start up no more than this.
inline constexpr int HandOverTimeoutMs = 800;

// The bus name for a data folder: ServiceName for the default folder, a name of
// its own (ServiceName + ".folder" + a hash of the path) for any other, since
// programs that keep their records apart are independent.
QString busName(const QString& dataFolder, const QString& defaultDataFolder);

// The file:// address of a local path, byte for byte also for a name that is
// not UTF-8 (command_line reads it back).
QString fileAddress(const QString& path);

class Instance : public QObject {
    Q_OBJECT
public:
    Instance(QDBusConnection bus, QString name);
    ~Instance() override { release(); }

    // Claims the name. True when this program is the first one, or when there
    // is no session bus (every program then runs on its own).
    bool claim();
    // Gives the name up (before the application object goes).
    void release();
    // The name is this program's.
    bool owner() const { return m_owner; }
    // Hands addresses (empty: just bring the window up) to the program that owns
    // the name. True when it took them within timeoutMs.
    bool handOver(const QStringList& addresses, int timeoutMs = HandOverTimeoutMs);

    // Where the requests of later starts go once the window exists; requests
    // that came before wait for it. An empty list only asks for the window.
    void setReceiver(std::function<void(const QStringList& addresses)> receiver);
    void receive(const QStringList& addresses);

private:
    QDBusConnection m_bus;
    QString m_name;
    bool m_owner = false;
    std::function<void(const QStringList&)> m_receiver;
    QList<QStringList> m_waiting;
};

} // namespace session
