/*
 * Puts one object on the session bus under a name and turns calls to it into lists of addresses.
 * claim() comes first; when it returns false, handOver() sends this start's addresses to the
 * name's owner. There, Activate and Open are posted to the event loop, and receive() passes them
 * to the receiver or keeps them in m_waiting until setReceiver() is called.
 */
#include "app/desktop/single_instance.h"

#include "platform/file_names.h"

#include <QCryptographicHash>
#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QTimer>
#include <QVariantMap>

namespace session {

namespace {

// org.freedesktop.Application, the desktop's interface for a running
// application: Activate, Open and ActivateAction (there are no actions).
class ApplicationAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
public:
    explicit ApplicationAdaptor(Instance* i) : QDBusAbstractAdaptor(i), m_instance(i) {}
public slots:
    // The answer goes out at once; opening a file runs an event loop of its own.
    void Activate(const QVariantMap&) { later({}); }
    void Open(const QStringList& uris, const QVariantMap&) { later(uris); }
    void ActivateAction(const QString&, const QVariantList&, const QVariantMap&) {}

private:
    void later(const QStringList& uris) {
        // The instance is the timer's context object, so a request still pending when it is
        // destroyed is dropped.
        QTimer::singleShot(0, m_instance, [i = m_instance, uris] { i->receive(uris); });
    }
    Instance* m_instance;
};

} // namespace

QString busName(const QString& dataFolder, const QString& defaultDataFolder) {
    const QString base = QString::fromLatin1(ServiceName);
    if (dataFolder == defaultDataFolder) return base;
    // Sixteen hex digits keep 64 bits of the hash. The letters of ".folder" in front matter: a
    // part of a bus name may not begin with a digit.
    const QByteArray hash =
        QCryptographicHash::hash(platform::encodeFileName(dataFolder), QCryptographicHash::Sha1)
            .toHex()
            .left(16);
    return base + QStringLiteral(".folder") + QString::fromLatin1(hash);
}

QString fileAddress(const QString& path) {
    return QStringLiteral("file://") +
           QString::fromLatin1(platform::encodeFileName(path).toPercentEncoding("/"));
}

Instance::Instance(QDBusConnection bus, QString name) : m_bus(bus), m_name(std::move(name)) {
    new ApplicationAdaptor(this);
}

void Instance::release() {
    if (!m_owner) return;
    m_owner = false;
    // The name goes before the object, the reverse of claim().
    m_bus.unregisterService(m_name);
    m_bus.unregisterObject(QString::fromLatin1(ObjectPath));
}

// True does not imply owner(): without a bus or a free object path the program runs on without the
// name, and release() then does nothing.
bool Instance::claim() {
    if (!m_bus.isConnected()) return true;
    // The object is there before the name, so a later start never finds the
    // name without it.
    if (!m_bus.registerObject(QString::fromLatin1(ObjectPath), this,
                              QDBusConnection::ExportAdaptors))
        return true;
    m_owner = m_bus.registerService(m_name);
    if (!m_owner) m_bus.unregisterObject(QString::fromLatin1(ObjectPath));
    return m_owner;
}

bool Instance::handOver(const QStringList& addresses, int timeoutMs) {
    const QString interface = QStringLiteral("org.freedesktop.Application");
    QDBusMessage call = QDBusMessage::createMethodCall(
        m_name, QString::fromLatin1(ObjectPath), interface,
        addresses.isEmpty() ? QStringLiteral("Activate") : QStringLiteral("Open"));
    if (addresses.isEmpty())
        call << QVariantMap();
    else
        call << addresses << QVariantMap();
    // An error reply, a timeout included, has another type and gives false.
    return m_bus.call(call, QDBus::Block, timeoutMs).type() == QDBusMessage::ReplyMessage;
}

void Instance::setReceiver(std::function<void(const QStringList&)> receiver) {
    m_receiver = std::move(receiver);
    // Emptied before the loop, because receive() appends to m_waiting again if the new receiver is
    // empty.
    const QList<QStringList> waiting = std::exchange(m_waiting, {});
    for (const QStringList& a : waiting)
        receive(a);
}

void Instance::receive(const QStringList& addresses) {
    if (m_receiver)
        m_receiver(addresses);
    else
        m_waiting << addresses;
}

} // namespace session

#include "single_instance.moc"
