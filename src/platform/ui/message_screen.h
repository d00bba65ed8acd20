#pragma once
// A plain screen that tells the player why the game stops: a dark panel over everything with a
// title, the message and a hint how to close it. Built from the interface's own widgets, so it needs
// nothing from the content folder; the app shows it when the game's content failed to load.

#include <string>

class GameObject;

class MessageScreen {
public:
    // A root of the active scene holding the screen's canvas.
    static GameObject* Show(const std::string& title, const std::string& message, const std::string& hint);
};
