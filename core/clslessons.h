#pragma once
// The lesson texts: plain text files in "\texts", one lesson a line. Each reader picks a drill's file by its
// number and replaces its lesson line list (shared.h) by the file's lines plus one empty spare element.
// A missing file is reported through the message box and leaves the list exactly as it was; any other failure
// shows the error box. Every reader returns normally.
class clslessons {
public:
    void readbasiclessons(int intcourse); // practice drills      -> basiclessonlines
    void readbasic(int intcourse);        // basic-lesson lines   -> basiclines
    void readadvance(int intcourse);      // tests                -> advancelines
    void readbaby(int intcourse);         // kids' items          -> babylines
    void readnumeric(int intcourse);      // numeric keypad       -> numericlines
    void readgame(int intcourse);         // game words           -> gamelines
};
