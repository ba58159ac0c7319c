#pragma once

#include <QImage>

// The pictures of the main window, drawn in code so the window needs no picture files: the category tab
// pictures, the step and editor toolbar icons, the run and resume button pictures, the loop animation
// frames, the traffic lights, the travelling train, the lamps of the schedule panel and the cover picture.
namespace MainPictures {

// The nine category tabs, in the order of the tab strip.
enum class Tab { Trains, Turnouts, Functions, Wait, Remark, Sensors, Run, Schedule, LearnPlay };
// A tab picture, plain (hover false) or lit while the pointer is on the tab.
QImage tab(Tab which, bool hover);
inline constexpr int kTabPictureSize = 24;

// Image n (1 to 16) of the step icon list: 1 initialising, 2 train, 3 turnout, 4 function decoder,
// 5 sensor, 6 timing, 7 wait, 8 remark; 9 to 16 the same kinds in their selected look.
QImage stepIcon(int n);
inline constexpr int kStepIconCount = 16;

// Image n (1 to 9) of the editor toolbar's list: 1 move up, 2 move down, 3 cancel, 4 delete, 5 search,
// 6 edit, 7 help, 8 reserved, 9 edit lit (the blinking edit button).
QImage editorIcon(int n);
inline constexpr int kEditorIconCount = 9;

// Run and resume button pictures.
QImage runButton(bool running, bool blinkLit);
QImage resumeButton(bool running);
// Frame n (0 to 7) of the loop animation; frame 7 is the resting picture.
QImage loopFrame(int n);
// Lamp pictures of the train function and decoder check boxes.
QImage functionLamp(bool on);
// The help buttons: Auto Info on (rotating hints) or off.
QImage helpPicture(bool autoInfo);
// Traffic light: 0 red (stop), 1 green (go).
QImage trafficLight(int index);
// The travelling train: frame 0 the engine alone, 1 the engine with its wagon.
QImage travellingTrain(int frame);
// The rails the travelling train runs on, sleepers and two rails on a transparent ground.
QImage trackBed();
// Track markers of the run panel.
enum class Marker { Start, Middle, End };
QImage trackMarker(Marker which);
// Schedule panel: launch and stop pictures, resume pictures, and the state lamps.
QImage scheduleButton(bool stop);
QImage lamp(bool on, unsigned colour);
// The cover shown in the entry area while no entry panel is open.
QImage cover(int width, int height);
// The window icon (also the tray icon).
QImage windowIcon();

}  // namespace MainPictures
