#pragma once

#include <QString>
#include <QStringList>

class ScopeTrace;

// What the serial monitor shows; the communication setup window draws it on its controls. The monitor
// decides what and when, the window only how it looks.
class MonitorDisplay {
public:
    // The lamps, by the line or event each one shows.
    enum class Lamp {
        // line states and the window's own line toggles
        CD,
        DSR,
        CTS,
        DTR,
        RTS,
        Break,
        // line events, put out together after a moment
        BreakEvent,
        Ring,
        EndOfFile,
        // port errors, put out together after a moment
        DCB,
        TXFull,
        RXOver,
        CDTO,
        DSRTO,
        CTSTO,
        OverRun,
        Parity,
        Frame,
        SThresh,
    };

    // The state of the reading and sending controls: which are available, what they read.
    struct Controls {
        bool rThresholdTicked = false;
        bool rThresholdTextEnabled = false;
        QString rThresholdText = QStringLiteral("0");
        bool applyRThresholdEnabled = false;

        bool pollTicked = false;
        bool pollTextsEnabled = false;
        QString pollText = QStringLiteral("0");
        QString bufferText = QStringLiteral("0");
        bool applyPollEnabled = false;

        bool inputAll = true;
        bool countTextEnabled = false;
        QString countText = QStringLiteral("0");

        QString sendMode = QStringLiteral("Once");
        bool sendModeEnabled = true;
        bool multipleEnabled = false;
        QString multipleText = QStringLiteral("0");
        bool sendTimeEnabled = false;
        QString sendTimeText = QStringLiteral("0");
        bool startEnabled = false;
        QString startCaption = QStringLiteral("Start");
        QString asciiText;
        bool charCodeEnabled = false;
        bool sendFrameShown = false;

        bool operator==(const Controls&) const = default;
    };

    virtual ~MonitorDisplay() = default;

    virtual void showLamp(Lamp lamp, bool lit) = 0;
    // A line added at the end of the port errors list (lstErrors), or the lines of one read added at the
    // end of the received data list (lstData), all at once: a read of many thousand lines is shown in one go.
    virtual void appendError(const QString& text) = 0;
    virtual void appendData(const QStringList& lines) = 0;
    // The oldest count lines of the received data list removed, all at once: the list keeps only its
    // newest lines, and the monitor tells which go before it adds more.
    virtual void removeOldestData(int count) = 0;
    // Both lists emptied, and what they held given back.
    virtual void clearLists() = 0;
    // The plot repainted with this trace and its labels.
    virtual void showScope(const ScopeTrace& trace) = 0;
    virtual void showControls(const Controls& controls) = 0;
    // Types the character into the text to send, where its cursor is, as a keystroke would.
    virtual void typeIntoSendText(QChar character) = 0;
};
