#pragma once

// The layout rules that follow the parameters: locks, forced values, titles, pages, the
// TRIGGER list and the limits on colours and groups. They run after every edit of a layout
// parameter, after GET and after a parameter file was read.

// The eight steps in order: power interlocks, evaluation-mode layout, titles and graph
// pages, the TRIGGER list, trigger interlocks, group displays, CheckColourLimits and
// LayoutTeachAssistants.
void ApplyParameterLayout();

// MAX VEC NO and the group numbers against what the two outputs can show, each corrected
// with its message, then the green/red marking of the active rows in the four tables.
void CheckColourLimits();

// The teach page's part of the teach assistants' layout: in the THD modes the buttons that
// open the assistants are locked and No. with its auto-increment switch hidden.
void LayoutTeachAssistants();

// Reads a parameter word's control into the parameter block and returns it. Words without
// a control of their own (HOLD FAIL) are returned from the block.
int ReadParameterWord(int word);

// Steps 3 to 5, in their own file.
void ApplyTitlesAndPages(int calculationMode, int evaluationMode);
void RebuildTriggerList();
void ApplyTriggerInterlocks();
