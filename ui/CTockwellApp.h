#pragma once

// The application object: sets up fonts, locale and the settings location, then runs the main
// dialog until it ends.
class CTockwellApp {
public:
    static int Run(int argc, char** argv);
};
