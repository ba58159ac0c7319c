/*
 * Feeds byte sequences to a StationDecoder one at a time and compares the texts of the finished
 * commands with the expected ones. It also joins the bytes the commands report and compares them
 * with the input, so a byte that is lost or counted twice fails the row.
 */
#include <QtTest>

#include "StationDecoder.h"

class tst_StationDecoder : public QObject {
    Q_OBJECT

private slots:
    void commands_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("decoded");
        const auto bytes = [](std::initializer_list<int> values) {
            QByteArray out;
            for (int value : values) out.append(char(value));
            return out;
        };
        QTest::newRow("speed") << bytes({7, 3}) << QStringList{"train 3: speed 7, function off"};
        QTest::newRow("stop") << bytes({0, 80}) << QStringList{"train 80: speed 0, function off"};
        // Function on adds 16 to the speed: 30 is 16 + 14, and in the reverse rows 31 is 16 + 15.
        QTest::newRow("speed with function")
            << bytes({30, 12}) << QStringList{"train 12: speed 14, function on"};
        QTest::newRow("reverse") << bytes({15, 4})
                                 << QStringList{"train 4: change of direction, function off"};
        QTest::newRow("reverse with function")
            << bytes({31, 4}) << QStringList{"train 4: change of direction, function on"};
        // 96 on its own is "track power on"; after a speed byte it has to be read as the address.
        QTest::newRow("address that looks like a command")
            << bytes({5, 96}) << QStringList{"train 96: speed 5, function off"};
        QTest::newRow("turnout straight, solenoid off")
            << bytes({33, 12, 32}) << QStringList{"turnout 12: straight", "turnout solenoids off"};
        QTest::newRow("turnout curve") << bytes({34, 255}) << QStringList{"turnout 255: curve"};
        // Address 256 does not fit in a byte and is sent as 0.
        QTest::newRow("turnout 256") << bytes({33, 0}) << QStringList{"turnout 256: straight"};
        // 73 is 64 + 8 + 1: the lowest bit stands for F1 and the bit worth 8 for F4.
        QTest::newRow("functions F1 F4")
            << bytes({73, 5}) << QStringList{"function decoder 5: F1 on, F2 off, F3 off, F4 on"};
        QTest::newRow("functions all off")
            << bytes({64, 1}) << QStringList{"function decoder 1: F1 off, F2 off, F3 off, F4 off"};
        QTest::newRow("functions all on")
            << bytes({79, 2}) << QStringList{"function decoder 2: F1 on, F2 on, F3 on, F4 on"};
        QTest::newRow("power") << bytes({97, 96}) << QStringList{"track power off", "track power on"};
        // 80 is a valid address in the stop row, but here no command is waiting for one.
        QTest::newRow("unknown") << bytes({200, 35, 80})
                                 << QStringList{"unknown byte 200", "unknown byte 35", "unknown byte 80"};
        QTest::newRow("unfinished") << bytes({96, 7}) << QStringList{"track power on"};
    }
    void commands() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, decoded);
        StationDecoder decoder;
        QStringList texts;
        QByteArray consumed;
        for (char byte : bytes) {
            // Where char is signed, byte 200 would arrive as -56 without the cast.
            if (const auto command = decoder.feed(static_cast<unsigned char>(byte))) {
                texts.append(command->text);
                consumed += command->bytes;
            }
        }
        QCOMPARE(texts, decoded);
        // A speed byte still waiting for its address belongs to no command yet: for 96, 7 only the
        // 96 is consumed.
        QCOMPARE(consumed, decoder.waitingForAddress() ? bytes.chopped(1) : bytes);
    }
};

QTEST_MAIN(tst_StationDecoder)
#include "tst_StationDecoder.moc"
