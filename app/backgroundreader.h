#pragma once
// The 2D view's background pictures, read as the matrix editors read their media: what a file
// costs is told from its content before any image reader is asked; a file cheap to read for
// certain is read at once, any other on a worker of the program's reading pool, within the same
// bounds. A file past them gives no picture, and says which bound it passes.

class CPictureReader;

// The program's one reader; it keeps nothing of a reading, so any number of views share it.
CPictureReader& BackgroundReader();
