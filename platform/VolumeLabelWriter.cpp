#include "platform/VolumeLabelWriter.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QVariantMap>

#include <atomic>
#include <cstdlib>
#include <optional>

namespace platform {

namespace {

const QString kService = QStringLiteral("org.freedesktop.UDisks2");
const QString kManagerPath = QStringLiteral("/org/freedesktop/UDisks2");
const QString kBlockInterface = QStringLiteral("org.freedesktop.UDisks2.Block");
const QString kFilesystemInterface = QStringLiteral("org.freedesktop.UDisks2.Filesystem");
constexpr int kListTimeoutMs = 25 * 1000;
// Setting a label may wait for the user to authorise it in the desktop's password dialog.
constexpr int kSetLabelTimeoutMs = 5 * 60 * 1000;

// A connection of its own, closed when this goes.
class SystemBusConnection {
public:
    SystemBusConnection()
        : name_(QStringLiteral("zb-volume-label-%1").arg(counter_.fetch_add(1))), bus_(Open(name_))
    {
    }
    ~SystemBusConnection() { QDBusConnection::disconnectFromBus(name_); }
    SystemBusConnection(const SystemBusConnection&) = delete;
    SystemBusConnection& operator=(const SystemBusConnection&) = delete;

    QDBusConnection& Bus() { return bus_; }

private:
    static QDBusConnection Open(const QString& name)
    {
        // Read here on every call: the bus library keeps the first address it was given.
        const char* address = std::getenv("DBUS_SYSTEM_BUS_ADDRESS");
        if (address && *address)
            return QDBusConnection::connectToBus(QString::fromUtf8(address), name);
        return QDBusConnection::connectToBus(QDBusConnection::SystemBus, name);
    }

    static inline std::atomic<int> counter_{0};
    QString name_;
    QDBusConnection bus_;
};

// A byte-string property (ay) without its closing NUL.
QByteArray Bytes(const QVariant& value)
{
    QByteArray bytes = value.toByteArray();
    if (bytes.endsWith('\0'))
        bytes.chop(1);
    return bytes;
}

// A list of byte strings (aay), each without its closing NUL.
QList<QByteArray> ByteStrings(const QVariant& value)
{
    QList<QByteArray> list;
    if (!value.canConvert<QDBusArgument>())
        return list;
    const QDBusArgument argument = value.value<QDBusArgument>();
    argument.beginArray();
    while (!argument.atEnd()) {
        QByteArray bytes;
        argument >> bytes;
        if (bytes.endsWith('\0'))
            bytes.chop(1);
        list.push_back(bytes);
    }
    argument.endArray();
    return list;
}

struct BlockObject {
    QDBusObjectPath path;
    QVariantMap block;
    std::optional<QVariantMap> filesystem;
};

QList<BlockObject> BlockObjects(const QDBusArgument& objects)
{
    QList<BlockObject> blocks;
    objects.beginMap();
    while (!objects.atEnd()) {
        BlockObject object;
        bool isBlock = false;
        objects.beginMapEntry();
        objects >> object.path;
        objects.beginMap();
        while (!objects.atEnd()) {
            QString interface;
            QVariantMap properties;
            objects.beginMapEntry();
            objects >> interface >> properties;
            objects.endMapEntry();
            if (interface == kBlockInterface) {
                object.block = properties;
                isBlock = true;
            } else if (interface == kFilesystemInterface) {
                object.filesystem = properties;
            }
        }
        objects.endMap();
        objects.endMapEntry();
        if (isBlock)
            blocks.push_back(object);
    }
    objects.endMap();
    return blocks;
}

// The block whose file system is mounted at the mount point; else the one of the mount's device.
const BlockObject* FindBlock(const QList<BlockObject>& blocks, const QByteArray& mountPoint,
                             const QByteArray& device)
{
    for (const BlockObject& object : blocks)
        if (object.filesystem &&
            ByteStrings(object.filesystem->value(QStringLiteral("MountPoints"))).contains(mountPoint))
            return &object;
    if (device.isEmpty())
        return nullptr;
    for (const BlockObject& object : blocks) {
        if (Bytes(object.block.value(QStringLiteral("Device"))) == device ||
            Bytes(object.block.value(QStringLiteral("PreferredDevice"))) == device ||
            ByteStrings(object.block.value(QStringLiteral("Symlinks"))).contains(device))
            return &object;
    }
    return nullptr;
}

VolumeLabelResult Refusal(VolumeLabelOutcome outcome, const QString& detail, const QString& fileSystem = {})
{
    return {outcome, fileSystem.toStdString(), detail.toStdString()};
}

VolumeLabelOutcome OutcomeOfError(const QString& name)
{
    if (name == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
        name == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner") ||
        name == QLatin1String("org.freedesktop.DBus.Error.NoServer") ||
        name == QLatin1String("org.freedesktop.DBus.Error.Disconnected") ||
        name == QLatin1String("org.freedesktop.DBus.Error.UnknownObject"))
        return VolumeLabelOutcome::NoService;
    if (name.startsWith(QLatin1String("org.freedesktop.UDisks2.Error.NotAuthorized")) ||
        name == QLatin1String("org.freedesktop.DBus.Error.AccessDenied"))
        return VolumeLabelOutcome::NotAuthorized;
    if (name == QLatin1String("org.freedesktop.UDisks2.Error.NotSupported") ||
        name == QLatin1String("org.freedesktop.DBus.Error.UnknownMethod"))
        return VolumeLabelOutcome::NotSupported;
    return VolumeLabelOutcome::Failed;
}

}  // namespace

VolumeLabelResult WriteVolumeLabel(const std::string& mountPoint, const std::string& device,
                                   const std::string& label)
{
    SystemBusConnection connection;
    QDBusConnection& bus = connection.Bus();
    if (!bus.isConnected())
        return Refusal(VolumeLabelOutcome::NoService, bus.lastError().message());

    const QDBusMessage list =
        bus.call(QDBusMessage::createMethodCall(kService, kManagerPath,
                                                QStringLiteral("org.freedesktop.DBus.ObjectManager"),
                                                QStringLiteral("GetManagedObjects")),
                 QDBus::Block, kListTimeoutMs);
    if (list.type() != QDBusMessage::ReplyMessage)
        return Refusal(OutcomeOfError(list.errorName()), list.errorMessage());
    if (list.arguments().isEmpty() || !list.arguments().front().canConvert<QDBusArgument>())
        return Refusal(VolumeLabelOutcome::Failed, QStringLiteral("unexpected reply"));

    const QList<BlockObject> blocks = BlockObjects(list.arguments().front().value<QDBusArgument>());
    const BlockObject* block =
        FindBlock(blocks, QByteArray::fromStdString(mountPoint), QByteArray::fromStdString(device));
    if (!block)
        return Refusal(VolumeLabelOutcome::NotManaged, QString());
    const QString fileSystem = block->block.value(QStringLiteral("IdType")).toString();
    if (!block->filesystem)
        return Refusal(VolumeLabelOutcome::NotSupported, QString(), fileSystem);

    QDBusMessage set = QDBusMessage::createMethodCall(kService, block->path.path(), kFilesystemInterface,
                                                      QStringLiteral("SetLabel"));
    // The service may ask the user to authorise the change.
    set.setInteractiveAuthorizationAllowed(true);
    set << QString::fromStdString(label) << QVariantMap{};
    const QDBusMessage reply = bus.call(set, QDBus::Block, kSetLabelTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return Refusal(OutcomeOfError(reply.errorName()), reply.errorMessage(), fileSystem);
    return {VolumeLabelOutcome::Written, fileSystem.toStdString(), {}};
}

}  // namespace platform
