/*
 * Runs a serial port on top of QSerialPort and reports what happens on it as numbered events.
 * setPortOpen checks the stored settings, finds the device, opens it and sets up the line;
 * properties changed while the port is closed are stored and take effect there. Arriving bytes,
 * sent bytes and a timer that polls the modem lines lead to raise, which emits OnComm. Refused
 * calls throw through fail, while a device that disappears is closed by lose, which emits
 * PortLost. The descriptor that writeDirect uses is shared under directMutex_ and is valid only
 * while the port is set up.
 */
#include "CommControl.h"

#include <linux/serial.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cerrno>

#include "ControlError.h"
#include "RegistryStore.h"
#include "SerialDeviceMap.h"
#include "Timer.h"

namespace {

const QString kSource = QStringLiteral("CommControl");
// How often the modem lines are looked at while the port is open.
constexpr int kLineWatchInterval = 50;

// Does not return, so callers use it as a guard without a return after it. A number without its
// own case, such as InvalidPropertyValue, ends as the invalid property value error.
[[noreturn]] void fail(int number) {
    switch (number) {
        case CommControl::InvalidPortNumber:
            throw ControlError(number, QStringLiteral("Invalid Port Number"), kSource);
        case CommControl::PortAlreadyOpen:
            throw ControlError(number, QStringLiteral("Port already open"), kSource);
        case CommControl::HardwareNotAvailable:
            throw ControlError(
                number, QStringLiteral("The hardware is not available (locked by another device)"), kSource);
        case CommControl::CommStateRefused:
            throw ControlError(
                number,
                QStringLiteral(
                    "Could not set comm state, there may be one or more invalid communications parameters"),
                kSource);
        case CommControl::PortNotOpen:
            throw ControlError(number, QStringLiteral("Operation valid only when the port is open"), kSource);
        default:
            throw ControlError::invalidPropertyValue(kSource);
    }
}

// Expects the lower-case letter parseSettings stores; 'n' falls to the default.
QSerialPort::Parity toParity(char letter) {
    switch (letter) {
        case 'e':
            return QSerialPort::EvenParity;
        case 'o':
            return QSerialPort::OddParity;
        case 'm':
            return QSerialPort::MarkParity;
        case 's':
            return QSerialPort::SpaceParity;
        default:
            return QSerialPort::NoParity;
    }
}

QSerialPort::StopBits toStopBits(const QString& text) {
    if (text == QLatin1String("1")) return QSerialPort::OneStop;
    if (text == QLatin1String("1.5")) return QSerialPort::OneAndHalfStop;
    return QSerialPort::TwoStop;
}

}  // namespace

CommControl::CommControl(QObject* parent) : CommDevice(parent), serial_(new QSerialPort(this)) {
    connect(serial_, &QSerialPort::readyRead, this, &CommControl::onReadyRead);
    connect(serial_, &QSerialPort::bytesWritten, this, &CommControl::onBytesWritten);
    connect(serial_, &QSerialPort::errorOccurred, this, &CommControl::onError);
    // QSerialPort has no signal for a change of the modem lines, so they are polled.
    lineWatch_ = new Timer(this, kLineWatchInterval);
    connect(lineWatch_, &Timer::Tick, this, &CommControl::watchLines);
}

CommControl::~CommControl() {
    lineWatch_->setEnabled(false);
    if (serial_->isOpen()) closeDevice();
}

void CommControl::closeDevice() {
    {
        // The descriptor is withdrawn before the port closes. A writeDirect under way finishes
        // first and later ones see -1; otherwise a byte could go to a descriptor number the system
        // has meanwhile given to another file.
        std::lock_guard lock(directMutex_);
        directHandle_ = -1;
        heldInPort_ = false;
    }
    serial_->close();
}

// On a mismatch out is left untouched, and it may be null when only the check is wanted. " 19200,
// E,7,2" gives baud 19200, parity 'e', 7 data bits and stop bits "2"; a baud of 0 is refused.
bool CommControl::parseSettings(const QString& text, LineSettings* out) {
    // At most nine digits keep the baud within int: 999999999 is below 2147483647.
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d{1,9})\\s*,\\s*([neoms])\\s*,\\s*([4-8])\\s*,\\s*(1|1\\.5|2)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) return false;
    LineSettings settings;
    settings.baud = match.captured(1).toInt();
    if (settings.baud <= 0) return false;
    settings.parity = char(match.captured(2).toLower().at(0).unicode());
    settings.dataBits = match.captured(3).toInt();
    settings.stopBits = match.captured(4);
    if (out) *out = settings;
    return true;
}

void CommControl::setCommPort(std::int16_t number) {
    if (PortOpen()) fail(PortAlreadyOpen);
    // Only the range is checked here; whether the number has a device shows when the port is
    // opened.
    if (number < 1) fail(InvalidPortNumber);
    commPort_ = number;
}

void CommControl::setSettings(const QString& settings) {
    LineSettings parsed;
    if (!parseSettings(settings, &parsed)) fail(InvalidPropertyValue);
    // Stored in one normal form, so " 9600, N,8,1" reads back as "9600,n,8,1".
    const QString normal = QStringLiteral("%1,%2,%3,%4")
                               .arg(parsed.baud)
                               .arg(QChar(parsed.parity))
                               .arg(parsed.dataBits)
                               .arg(parsed.stopBits);
    // On an open port the settings take effect at once. A refusal may come after some of them were
    // already applied, so the previous set is put back as a whole and settings_ keeps its old
    // text.
    if (PortOpen() && !applyLineSettings(parsed)) {
        LineSettings previous;
        parseSettings(settings_, &previous);
        applyLineSettings(previous);
        fail(CommStateRefused);
    }
    settings_ = normal;
}

bool CommControl::isSystemConsole(const QString& devicePath) {
    QFile active(QStringLiteral("/sys/class/tty/console/active"));
    if (!active.open(QIODevice::ReadOnly)) return false;
    // The kernel lists bare device names such as "ttyS0", so links are resolved first. A path that
    // does not exist resolves to nothing and counts as no console; opening it then reports the
    // error.
    const QString device = QFileInfo(QFileInfo(devicePath).canonicalFilePath()).fileName();
    if (device.isEmpty()) return false;
    const QStringList consoles = QString::fromLocal8Bit(active.readAll()).simplified().split(u' ');
    return consoles.contains(device);
}

bool CommControl::PortOpen() const {
    return serial_->isOpen();
}

QString CommControl::devicePath() const {
    RegistryStore store;
    return SerialDeviceMap::devicePathForPort(store, commPort_);
}

// Closing a closed port does nothing, but opening an open one is an error. Each failure on the way
// leaves the port closed, so the caller can correct the property and try again.
void CommControl::setPortOpen(bool open) {
    if (!open) {
        if (!serial_->isOpen()) return;
        lineWatch_->setEnabled(false);
        closeDevice();
        return;
    }
    if (serial_->isOpen()) fail(PortAlreadyOpen);
    LineSettings settings;
    parseSettings(settings_, &settings);
    // The serial layer has no four-bit frames.
    if (settings.dataBits < 5) fail(CommStateRefused);
    const QString path = devicePath();
    if (path.isEmpty()) fail(InvalidPortNumber);
    if (isSystemConsole(path)) fail(HardwareNotAvailable);

    serial_->setPortName(path);
    if (!serial_->open(QIODevice::ReadWrite)) {
        // Read before clearError, which would reset it. A missing device is reported as a wrong
        // port number, and a denied one as unavailable hardware.
        const QSerialPort::SerialPortError error = serial_->error();
        serial_->clearError();
        if (error == QSerialPort::DeviceNotFoundError) fail(InvalidPortNumber);
        if (error == QSerialPort::PermissionError || error == QSerialPort::OpenError)
            fail(HardwareNotAvailable);
        fail(CommStateRefused);
    }
    if (!applyLineSettings(settings)) {
        closeDevice();
        serial_->clearError();
        fail(CommStateRefused);
    }
    // The flow control goes first: QSerialPort refuses to set RTS while its own flow control is
    // the hardware kind, which may still be set from an earlier opening.
    applyHandshaking();
    applyModemLines();
    serial_->clearError();

    // Lines and counters are watched only on devices that report them.
    lines_ = serial_->pinoutSignals();
    // No signals may mean that the lines are low or that the device cannot report them; only the
    // error tells the two apart.
    linesReported_ = serial_->error() == QSerialPort::NoError;
    serial_->clearError();
    // This first reading is the baseline, so watchLines tells only what changed after the opening.
    countersReported_ = readCounters(&counters_);
    lineWatch_->setEnabled(linesReported_ || countersReported_);
    serial_->setReadBufferSize(keepReceived_ ? kInBufferSize : 0);
    scanned_ = 0;
    overflowTold_ = false;
    // Published last, so writeDirect refuses bytes until the line is completely set up.
    std::lock_guard lock(directMutex_);
    directHandle_ = int(serial_->handle());
}

bool CommControl::applyLineSettings(const LineSettings& settings) {
    bool ok = serial_->setBaudRate(settings.baud);
    // The call stands before "&& ok", so each setting is tried even after an earlier one was
    // refused; the answer is true only if the four were taken.
    ok = serial_->setDataBits(QSerialPort::DataBits(settings.dataBits)) && ok;
    ok = serial_->setParity(toParity(settings.parity)) && ok;
    ok = serial_->setStopBits(toStopBits(settings.stopBits)) && ok;
    serial_->clearError();
    return ok;
}

void CommControl::applyHandshaking() {
    if (!serial_->isOpen()) return;
    switch (handshaking_) {
        case XOnXOff:
            serial_->setFlowControl(QSerialPort::SoftwareControl);
            break;
        case RtsCts:
        case RtsCtsXOnXOff:
            serial_->setFlowControl(QSerialPort::HardwareControl);
            break;
        default:
            serial_->setFlowControl(QSerialPort::NoFlowControl);
            break;
    }
    if (handshaking_ == RtsCtsXOnXOff) {
        // The serial layer offers one kind of flow control at a time; the software kind is added by hand.
        termios state{};
        const int fd = int(serial_->handle());
        if (fd >= 0 && ::tcgetattr(fd, &state) == 0) {
            // Choosing hardware control clears these two flags in QSerialPort, so they are added
            // after it, on top of the state just read.
            state.c_iflag |= IXON | IXOFF;
            ::tcsetattr(fd, TCSANOW, &state);
        }
    }
    serial_->clearError();
}

// With either RTS/CTS mode the driver moves RTS itself, so the stored rtsEnable_ is left out.
void CommControl::applyModemLines() {
    if (!serial_->isOpen()) return;
    // Devices without these lines refuse them; that is no reason to give up the port.
    if (handshaking_ != RtsCts && handshaking_ != RtsCtsXOnXOff) serial_->setRequestToSend(rtsEnable_);
    serial_->setDataTerminalReady(dtrEnable_);
    serial_->setBreakEnabled(break_);
    serial_->clearError();
}

void CommControl::requireOpen() const {
    if (!serial_->isOpen()) fail(PortNotOpen);
}

void CommControl::Output(const QByteArray& bytes) {
    requireOpen();
    if (bytes.isEmpty()) return;
    const qint64 written = serial_->write(bytes);
    if (written == bytes.size()) serial_->flush();
    // What flush could not pass on waits in the port. If 40 of 100 bytes remain, writeDirect
    // refuses until onBytesWritten sees none left; a direct byte would otherwise overtake them.
    heldInPort_ = serial_->isOpen() && serial_->bytesToWrite() > 0;
    // Writing can itself run onError and close the port through lose. Calling lose only while the
    // port is still open keeps PortLost to one signal per loss.
    if (written != bytes.size() || !serial_->isOpen()) {
        // A device that has gone takes its port with it.
        if (serial_->isOpen()) lose();
        fail(PortNotOpen);
    }
}

// False means that the byte was not sent and Output should take it. The lock is held during the
// write, so closeDevice cannot close the descriptor under it.
bool CommControl::writeDirect(char byte) {
    std::lock_guard lock(directMutex_);
    if (directHandle_ < 0 || heldInPort_) return false;
    for (;;) {
        const ssize_t written = ::write(directHandle_, &byte, 1);
        if (written == 1) return true;
        // A full device or a failing one: Output sees to it (it keeps the byte, or finds the port lost).
        if (written < 0 && errno == EINTR) continue;
        return false;
    }
}

QByteArray CommControl::Input() {
    requireOpen();
    // With a length set, fewer bytes come back when fewer are held; the call does not wait for
    // more.
    const QByteArray bytes = inputLen_ == 0 ? serial_->readAll() : serial_->read(inputLen_);
    taken(bytes.size());
    return bytes;
}

void CommControl::taken(qint64 count) {
    // scanned_ counts the bytes at the front of the buffer already searched for the end-of-file
    // byte. With 10 searched, reading 4 leaves 6. A reader may also take bytes not yet searched,
    // hence the floor of 0.
    scanned_ = std::max<qint64>(0, scanned_ - count);
    overflowTold_ = false;
}

void CommControl::setKeepReceived(bool keep) {
    keepReceived_ = keep;
    // Kept, the bytes beyond the buffer wait in the device and hold the far end back until they are read.
    serial_->setReadBufferSize(keep ? kInBufferSize : 0);
}

int CommControl::InBufferCount() const {
    requireOpen();
    return int(serial_->bytesAvailable());
}

void CommControl::setInBufferCount(int count) {
    requireOpen();
    // The count can only be set to 0, which discards the input.
    if (count != 0) fail(InvalidPropertyValue);
    serial_->clear(QSerialPort::Input);
    serial_->readAll();
    serial_->clearError();
    scanned_ = 0;
    overflowTold_ = false;
}

int CommControl::OutBufferCount() const {
    requireOpen();
    return int(serial_->bytesToWrite());
}

void CommControl::setInputLen(std::int16_t length) {
    if (length < 0) fail(InvalidPropertyValue);
    inputLen_ = length;
}

void CommControl::setInputMode(std::int32_t mode) {
    if (mode != InputModeText && mode != InputModeBinary) fail(InvalidPropertyValue);
    inputMode_ = mode;
}

void CommControl::setHandshaking(std::int16_t mode) {
    if (mode < NoHandshaking || mode > RtsCtsXOnXOff) fail(InvalidPropertyValue);
    // Stored even while the port is closed; setPortOpen applies it later.
    handshaking_ = mode;
    applyHandshaking();
}

void CommControl::setRThreshold(std::int16_t threshold) {
    // 0 is allowed and turns the receive event off.
    if (threshold < 0) fail(InvalidPropertyValue);
    rThreshold_ = threshold;
}

void CommControl::setSThreshold(std::int16_t threshold) {
    if (threshold < 0) fail(InvalidPropertyValue);
    sThreshold_ = threshold;
}

void CommControl::setDTREnable(bool on) {
    dtrEnable_ = on;
    if (serial_->isOpen()) {
        serial_->setDataTerminalReady(on);
        serial_->clearError();
    }
}

void CommControl::setRTSEnable(bool on) {
    rtsEnable_ = on;
    if (serial_->isOpen() && handshaking_ != RtsCts && handshaking_ != RtsCtsXOnXOff) {
        serial_->setRequestToSend(on);
        serial_->clearError();
    }
}

void CommControl::setBreak(bool on) {
    break_ = on;
    if (serial_->isOpen()) {
        serial_->setBreakEnabled(on);
        serial_->clearError();
    }
}

bool CommControl::CDHolding() const {
    requireOpen();
    // A device without modem lines reads as false. The error is cleared because one left standing
    // would make watchLines discard its next look.
    const bool on = serial_->pinoutSignals().testFlag(QSerialPort::DataCarrierDetectSignal);
    serial_->clearError();
    return on;
}

bool CommControl::CTSHolding() const {
    requireOpen();
    const bool on = serial_->pinoutSignals().testFlag(QSerialPort::ClearToSendSignal);
    serial_->clearError();
    return on;
}

bool CommControl::DSRHolding() const {
    requireOpen();
    const bool on = serial_->pinoutSignals().testFlag(QSerialPort::DataSetReadySignal);
    serial_->clearError();
    return on;
}

void CommControl::raise(std::int16_t event) {
    // Stored before the signal, which carries no number itself. Handlers run inside emit and may
    // read or close the port, so callers look at the port again afterwards.
    commEvent_ = event;
    emit OnComm();
}

void CommControl::onReadyRead() {
    // Bytes nobody reads are trimmed here, on the port's own thread, as they come. A limit on the port's
    // read buffer would not do for them: a port that stops taking bytes leaves them in the line and holds
    // up the far end. Only for a reader is that the right thing (see setKeepReceived).
    if (!keepReceived_) {
        const qint64 excess = serial_->bytesAvailable() - kInBufferSize;
        if (excess > 0) {
            // Skips from the front, so the oldest bytes go and the newest kInBufferSize stay.
            serial_->skip(excess);
            scanned_ = std::max<qint64>(0, scanned_ - excess);
            // Told once, until someone reads: a station that talks without end must not fill the lists.
            if (!overflowTold_) {
                // Set before the event: a handler that reads clears it again through taken, and
                // setting it afterwards would undo that.
                overflowTold_ = true;
                raise(EvRxOver);
            }
        }
    }
    // Counted anew, since an overflow handler may have read bytes or closed the port.
    const qint64 available = serial_->bytesAvailable();
    if (available > scanned_) {
        const QByteArray held = serial_->peek(available);
        // Only new bytes are searched: with 5 scanned and 8 available, those at 5 to 7. An unread
        // end-of-file byte is thus not told again at each arrival.
        const bool endOfFile = held.indexOf(kEndOfFile, scanned_) >= 0;
        scanned_ = available;
        if (endOfFile) raise(EvEOF);
    }
    // With a threshold of 3, nothing is raised at 2 bytes; from 3 on, each further arrival raises
    // the event again until someone reads.
    if (!serial_->isOpen() || rThreshold_ <= 0 || serial_->bytesAvailable() < rThreshold_) return;
    raise(EvReceive);
}

void CommControl::onBytesWritten() {
    if (serial_->bytesToWrite() == 0) heldInPort_ = false;
    // A threshold of 1 raises the event only once the output is empty; 0 turns it off.
    if (sThreshold_ > 0 && serial_->bytesToWrite() < sThreshold_) raise(EvSend);
}

// Other errors leave the port open, among them the refusals of devices that lack a modem line,
// which arrive through the same signal.
void CommControl::onError(QSerialPort::SerialPortError error) {
    switch (error) {
        case QSerialPort::ResourceError:
        case QSerialPort::ReadError:
        case QSerialPort::WriteError:
            // The device is gone (or no longer usable): keeping the port open would only repeat the error.
            if (serial_->isOpen()) lose();
            break;
        default:
            break;
    }
}

void CommControl::lose() {
    lineWatch_->setEnabled(false);
    closeDevice();
    serial_->clearError();
    // Emitted last, when PortOpen already answers false, so a handler may open the port again.
    emit PortLost();
}

void CommControl::watchLines() {
    if (!serial_->isOpen()) {
        lineWatch_->setEnabled(false);
        return;
    }
    // Events are collected first and raised after the baselines are stored, so a handler that
    // reopens the port does not get its new baselines overwritten.
    QList<int> events;
    if (linesReported_) {
        const QSerialPort::PinoutSignals now = serial_->pinoutSignals();
        // A failed look keeps the old lines_; taking it over would look as if the lines had
        // dropped.
        if (serial_->error() == QSerialPort::NoError) {
            const QSerialPort::PinoutSignals before = lines_;
            lines_ = now;
            auto changed = [&](QSerialPort::PinoutSignal line) {
                return before.testFlag(line) != now.testFlag(line);
            };
            if (changed(QSerialPort::ClearToSendSignal)) events.append(EvCTS);
            if (changed(QSerialPort::DataSetReadySignal)) events.append(EvDSR);
            if (changed(QSerialPort::DataCarrierDetectSignal)) events.append(EvCD);
        }
        serial_->clearError();
    }
    LineCounters now;
    if (countersReported_ && readCounters(&now)) {
        // A line that went up and down between two looks shows only in its count.
        events += counterEvents(counters_, now, events);
        counters_ = now;
    }
    for (int event : events) {
        // A handler may have closed the port meanwhile.
        if (!serial_->isOpen()) return;
        raise(std::int16_t(event));
    }
}

bool CommControl::readCounters(LineCounters* counters) const {
    const int fd = int(serial_->handle());
    serial_icounter_struct kernel{};
    // Drivers without these counters refuse the request; counters is then left as it was.
    if (fd < 0 || ::ioctl(fd, TIOCGICOUNT, &kernel) != 0) return false;
    counters->cts = kernel.cts;
    counters->dsr = kernel.dsr;
    counters->ring = kernel.rng;
    counters->cd = kernel.dcd;
    counters->frame = kernel.frame;
    counters->overrun = kernel.overrun;
    counters->parity = kernel.parity;
    counters->breaks = kernel.brk;
    counters->bufferOverrun = kernel.buf_overrun;
    return true;
}

QList<int> CommControl::counterEvents(const LineCounters& before, const LineCounters& now,
                                      const QList<int>& alreadyTold) {
    QList<int> events;
    const auto line = [&](int LineCounters::*count, int event) {
        // If CTS rose and fell between two looks, its level is unchanged but its count went from 4
        // to 6, so the event is added here. If the level change was already told, it is not
        // repeated. Several changes give one event.
        if (now.*count != before.*count && !alreadyTold.contains(event)) events.append(event);
    };
    line(&LineCounters::cts, EvCTS);
    line(&LineCounters::dsr, EvDSR);
    line(&LineCounters::cd, EvCD);
    // These need no check against alreadyTold, since the level comparison in watchLines adds only
    // CTS, DSR and CD.
    const auto counted = [&](int LineCounters::*count, int event) {
        if (now.*count != before.*count) events.append(event);
    };
    counted(&LineCounters::ring, EvRing);
    counted(&LineCounters::breaks, EvBreak);
    counted(&LineCounters::frame, EvFrame);
    counted(&LineCounters::overrun, EvOverrun);
    counted(&LineCounters::bufferOverrun, EvRxOver);
    counted(&LineCounters::parity, EvRxParity);
    return events;
}
