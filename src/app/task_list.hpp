#pragma once

struct Ui;

// Draws the stored tasks below the form, each open one with its "✅" button.
void show_tasks(const Ui& ui);
