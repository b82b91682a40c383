#pragma once
// The Psi value page (report kind 13): the selected Psi value calculation with its two joined
// elements, the U-value factor, the length of the 2D model and the resulting Psi value.

// Draws (or, counting, lays out) the page; the page number is not read. Without a selected
// calculation only the page header is drawn.
void PrintPsiValuePage(int Page);

// Hands the page to the print run (kind 13).
void RegisterPsiValuePage();
void UnregisterPsiValuePage();
