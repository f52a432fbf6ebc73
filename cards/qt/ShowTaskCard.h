#pragma once

class CNoteWnd;
class CNoteWndMap;
struct CZTask;

// Opens the reminder card of a task run: keyed by the task's creation time, titled with the
// current date and time, random colours, at a random place in the free area of the screen that
// holds the registry's owner (CardArea), closing by itself after the task's AutoClose seconds
// (never when 0). Returns the card, listed in the registry, or nullptr when it could not be
// created (then nothing is shown or listed).
CNoteWnd* ShowTaskCard(CNoteWndMap& registry, const CZTask& task);
