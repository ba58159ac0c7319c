#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The registry the serial set-up keeps its values in: keys (paths such as
// "Software\QuorvexDesign\ComPort Setup") holding named values, in one text file. Key and value names
// compare without regard to letter case, as they always have; texts are kept exactly as written.
//
// The file lives in the user's configuration folder (Solvanti/registry.txt); SOLVANTI_REGISTRY names
// another file. Every call reads the file and every change rewrites it whole through a temporary file, so
// a failed write leaves the previous content in place and is answered with false. A missing file is an
// empty registry.
//
// The serial device map "Hardware\Devicemap\SerialComm" has one value per port: the device path as the
// name, "COM<n>" as the data. Where the key is absent it is filled from the machine's serial ports:
// ttyS<k> is COM<k+1>, ttyUSB<k> COM<k+33>, ttyACM<k> COM<k+65>.
class RegistryStore {
public:
    enum class ValueType { String, DWord, Binary };
    struct Value {
        QString name;
        ValueType type = ValueType::String;
        QString text;        // String
        quint32 number = 0;  // DWord
        QByteArray bytes;    // Binary
    };

    static constexpr const char* kComPortSetupKey = "Software\\QuorvexDesign\\ComPort Setup";
    static constexpr const char* kSerialCommKey = "Hardware\\Devicemap\\SerialComm";

    explicit RegistryStore(QString filePath = defaultPath());

    // SOLVANTI_REGISTRY, or registry.txt in the Solvanti folder of the user's configuration folder.
    static QString defaultPath();
    const QString& filePath() const { return path_; }

    bool keyExists(const QString& key) const;
    // Creates the key (and nothing else); false when the store cannot be written. An existing key is
    // left as it is and answers true.
    bool createKey(const QString& key);
    // Whether changes can be written now: the key exists and the file can be replaced.
    bool openForWriting(const QString& key) const;

    // The values of a key in the order they were first written; nothing when the key does not exist.
    std::optional<QList<Value>> values(const QString& key) const;
    // A string value's text; nothing when the key or the value does not exist or is not a string.
    std::optional<QString> stringValue(const QString& key, const QString& name) const;
    // Writes a string value, creating the key where needed; false when the store cannot be written.
    bool setString(const QString& key, const QString& name, const QString& text);
    bool deleteValue(const QString& key, const QString& name);

    // The serial device map, filled from the machine's ports where the key is absent (and stored, when
    // the store can be written).
    QList<Value> serialPorts();
    // The device path the device map gives for COM<number>; empty when none.
    QString devicePathForPort(int number);

    // The machine's serial ports as device map values.
    static QList<Value> machineSerialPorts();
    // The COM number of a device name (ttyS0 is 1, ttyUSB0 is 33, ttyACM0 is 65); 0 for other devices.
    static int comNumberForDevice(const QString& deviceName);

    // The file's text form, exposed for the fuzz target and the tests: parse and write back.
    struct Key {
        QString name;
        QList<Value> values;
    };
    static QList<Key> parse(const QByteArray& text);
    static QByteArray serialise(const QList<Key>& keys);

private:
    // nullopt when the file exists but cannot be read (it is then never overwritten).
    std::optional<QList<Key>> load() const;
    bool save(const QList<Key>& keys) const;

    QString path_;
};
