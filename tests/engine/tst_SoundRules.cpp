// When sounds play: the choice of background music, the device type, looping, and sound switched off.
#include <QDir>
#include <QtTest>
#include <cmath>

#include "Globals.h"
#include "RecordingMessageBox.h"
#include "RecordingSoundPlayer.h"
#include "SoundRules.h"
#include "TestProgramFolder.h"
#include "VirtualClock.h"

class tst_SoundRules : public QObject {
    Q_OBJECT
private slots:
    void init() { Globals::reset(); }
    void cleanup() { Globals::reset(); }

    void musicChoiceIsSpreadOverTheFourPieces() {
        VirtualClock clock;
        TestProgramFolder folder(false);
        SoundRules sound;
        const QString base = QDir::cleanPath(folder.path());
        const QStringList pieces{base + "/Media/Sounds/ThePinkPanther.mid",
                                 base + "/Media/Sounds/HotelCalifornia.mid",
                                 base + "/Media/Sounds/BackSnd1.wav", base + "/Media/Sounds/BackSnd2.wav"};
        QMap<QString, int> counts;
        constexpr int kDraws = 4000;
        // The clock stands still: draws made within one tick of it are still independent.
        for (int i = 0; i < kDraws; ++i) {
            sound.RandomizeMusicFile();
            ++counts[sound.MusicFile()];
        }
        QCOMPARE(QStringList(counts.keys()).size(), 4);
        for (const QString& piece : pieces) {
            // Each piece a quarter of the draws; 150 is more than six standard deviations (27).
            QVERIFY2(std::abs(counts.value(piece) - kDraws / 4) < 150,
                     qPrintable(piece + QStringLiteral(": ") + QString::number(counts.value(piece))));
        }
    }

    void playSound_data() {
        QTest::addColumn<QString>("file");  // relative to the program folder
        QTest::addColumn<bool>("create");
        QTest::addColumn<bool>("soundLoop");
        QTest::addColumn<int>("deviceBefore");
        QTest::addColumn<bool>("played");
        QTest::addColumn<int>("deviceType");
        QTest::newRow("wave once") << "/Media/Sounds/opening.wav" << true << false << 1 << true << 0;
        QTest::newRow("midi repeated")
            << "/Media/Sounds/HotelCalifornia.mid" << true << true << 0 << true << 1;
        QTest::newRow("missing file") << "/Media/Sounds/nothing.wav" << false << true << 1 << false << 1;
        // The text between the first and second dot of the path chooses the device type; with a dot in a
        // folder name it is neither "wav" nor "mid", so the type stays as it was, and the player, which
        // decodes by the file's own suffix, still plays it.
        QTest::newRow("dot in a folder, midi") << "/Media.Old/tune.mid" << true << true << 0 << true << 0;
        QTest::newRow("dot in a folder, wave") << "/Media.Old/ding.wav" << true << false << 1 << true << 1;
        QTest::newRow("upper-case suffix keeps the type")
            << "/Media/Sounds/LOUD.WAV" << true << false << 1 << true << 1;
        // A folder under a sound's name cannot be opened as a file.
        QTest::newRow("a folder") << "/Media/Sounds/folder.wav" << false << false << 1 << false << 1;
    }
    void playSound() {
        QFETCH(QString, file);
        QFETCH(bool, create);
        QFETCH(bool, soundLoop);
        QFETCH(int, deviceBefore);
        QFETCH(bool, played);
        QFETCH(int, deviceType);
        TestProgramFolder folder(false);
        RecordingMessageBox boxes;
        RecordingSoundPlayer player;
        SoundRules sound;
        const QString base = QDir::cleanPath(folder.path());
        folder.write(QStringLiteral("Media/Sounds/ThePinkPanther.mid"), "music");
        folder.write(QStringLiteral("Media/Sounds/FXCLICK.wav"), "click");
        QDir(base).mkpath(QStringLiteral("Media/Sounds/folder.wav"));
        if (create) folder.write(file.mid(1), QByteArray("RIFF"));
        Globals::SoundOn = true;
        // Set the player's device type through a play of the other kind first.
        QString setup =
            base + (deviceBefore == 1 ? "/Media/Sounds/ThePinkPanther.mid" : "/Media/Sounds/FXCLICK.wav");
        sound.PlaySound(setup);
        QCOMPARE(sound.soundDeviceType(), deviceBefore);
        player.clear();

        sound.setSoundLoop(soundLoop);
        QString path = base + file;
        sound.PlaySound(path);

        QCOMPARE(player.played().size(), played ? 1 : 0);
        QCOMPARE(sound.soundDeviceType(), deviceType);
        if (played) {
            QCOMPARE(player.last().fileName, path);
            QCOMPARE(player.last().repeat, soundLoop);
            QCOMPARE(player.last().deviceType, deviceType);
            QVERIFY(sound.soundEnabled());
        }
        QCOMPARE(player.stops(), 0);
        QVERIFY(boxes.shown().isEmpty());
    }

    void soundOffStopsWhatPlays() {
        TestProgramFolder folder(false);
        RecordingSoundPlayer player;
        SoundRules sound;
        folder.write(QStringLiteral("Media/Sounds/BackSnd1.wav"), "music");
        folder.write(QStringLiteral("Media/Sounds/FXCLICK.wav"), "click");
        Globals::SoundOn = true;
        QString music = QDir::cleanPath(folder.path()) + "/Media/Sounds/BackSnd1.wav";
        sound.PlaySound(music);
        QVERIFY(player.isPlaying());

        Globals::SoundOn = false;
        QString click = QDir::cleanPath(folder.path()) + "/Media/Sounds/FXCLICK.wav";
        sound.PlaySound(click);
        QCOMPARE(player.played().size(), 1);
        QCOMPARE(player.stops(), 1);
        QVERIFY(!player.isPlaying());
        QVERIFY(!sound.soundEnabled());

        // The end of a run silences the player the same way.
        Globals::SoundOn = true;
        sound.PlaySound(music);
        sound.StopSound();
        QCOMPARE(player.stops(), 2);
        QVERIFY(!sound.soundEnabled());
    }
};

QTEST_MAIN(tst_SoundRules)
#include "tst_SoundRules.moc"
