#pragma once
// A dialog that learns a scene's MIDI trigger from the messages received while it is open: the
// main window hands it every note, controller and program message instead of the live board.

class CMidiLearner
{
public:
    virtual ~CMidiLearner() = default;
    // kind 1 note (value 1 on, 0 off), 2 control change (value the controller's), 3 program
    // change (value -1).
    virtual void SetMidiTrigger(int kind, int channel, int number, int value) = 0;
};
