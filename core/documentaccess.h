#pragma once
// The project document of the running program, published by the main window (and again
// whenever it replaces the document with a newly read one); tests may set their own.

class CProjectDoc;

CProjectDoc* TheDocument();
void PublishDocument(CProjectDoc* document);
