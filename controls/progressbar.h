#pragma once
// The program's progress bars (opening a show, saving one, OK building steps) look and behave
// alike: titled with the program's name, up at once, and up until their owner closes them,
// whatever value they reach.

#include <Qt>

class QProgressDialog;

void PrepareProgress(QProgressDialog& progress, Qt::WindowModality modality, int value = 0);
