#pragma once

// The reveal patterns of the effect picture's transitions: which pixels of a w x h picture show after
// `done` of `steps` frames. Each pattern shows nothing before its first frame and the whole picture after
// its last, and a pixel once shown stays shown in later frames.
class PictureTransition {
public:
    enum Pattern : int {
        None = 0,
        WipeFromLeft = 1,
        WipeFromRight = 2,
        WipeFromTop = 3,
        WipeFromBottom = 4,
        SplitLeftRight = 5,  // opens from the middle towards the left and right edges
        SplitUpDown = 6,     // opens from the middle towards the top and bottom edges
        BoxOut = 7,          // a box growing from the centre
        BoxIn = 8,           // a frame closing in from the edges
        BlindsHorizontal = 9,
        BlindsVertical = 10,
        Checkerboard = 11,
        Dissolve = 12,
        Diagonal = 13,
    };
    static constexpr int kLastPattern = Diagonal;

    // Whether pixel (x, y) of a w x h picture shows after `done` of `steps` frames; an unknown pattern
    // shows everything.
    static bool revealed(int pattern, int done, int steps, int x, int y, int w, int h);
};
