#pragma once

#include <functional>
#include <memory>

class CNoteWnd;
class CNoteWndMap;
struct CZTask;

// Takes the task that a card's snooze made, to add it where tasks live.
using SnoozeSink = std::function<void(std::unique_ptr<CZTask>)>;

// Opens the reminder card of a task run: keyed by the task's creation time, titled with the
// current date and time, random colours, at a random place in the free area of the screen that
// holds the registry's owner (CardArea), closing by itself after the task's AutoClose seconds
// (never when 0). Returns the card, listed in the registry, or nullptr when it could not be
// created (then nothing is shown or listed). With a sink the card offers 稍后提醒: a chosen
// delay closes it and gives the sink a one-run task (MakeSnoozeTask) that shows the same text
// again after the delay, made at the moment of the choice.
CNoteWnd* ShowTaskCard(CNoteWndMap& registry, const CZTask& task, SnoozeSink snooze = {});
