#pragma once
// The materials products report: the products of the chosen categories as a table on landscape
// A4 sheets. The pages are drawn on a portrait A4 canvas with every text turned a quarter turn
// counter-clockwise, so that the sheet reads as landscape turned a quarter turn clockwise; a
// point a inches across and d inches down the sheet is the canvas point (d, 11.6929 - a).
//
// Like the U-value report it is run once as a counting run (page -1), which writes each line's
// page into its first field and sets PrintState().PageCount, then once per page. The lines must
// not change between the counting run and the last page. GUI thread only.

#include <QString>
#include <vector>

class QPainter;
class TUvalueProduct;

// One row of the report: "page|kind|text", kind 0 a category heading and 1 a product; a product
// row carries its product (not owned).
struct TProductsReportLine {
  QString Entry;
  const TUvalueProduct *Product = nullptr;
};
using TProductsReportLines = std::vector<TProductsReportLine>;

// "0|0|%s" of the category's name.
void AddProductsReportCategory(TProductsReportLines &Lines, const QString &CategoryName);
// "0|1|%s" of the product's name, with the product.
void AddProductsReportProduct(TProductsReportLines &Lines, const TUvalueProduct &Product);

// The lines the page routine draws (not owned; null draws the title, heads and foot only).
void SetProductsReportList(TProductsReportLines *Lines);
TProductsReportLines *ProductsReportList();

// Draws page Page (from 1) of the report, or runs the counting run for Page -1. The canvas
// width, height and Flag are not used.
void PrintProductsReportPage(QPainter *Canvas, int Page, int CanvasWidthPx, int CanvasHeightPx,
                             bool Flag, int PixelsPerInchX, int PixelsPerInchY);
// The title (page 1), the column heads, the rows of page Page and the page foot, from the
// current line D [in down the sheet].
void PrintProductsReportBody(int Page, double &D);
// A rule across the sheet at the current line D.
void DrawProductsRule(double D);

// Writes the report of Lines as a PDF of landscape A4 pages. The file is written beside its
// final name and renamed when complete, so a failed save leaves no partial file. False with the
// reason in Error when the file cannot be written.
bool SaveProductsReportPdf(TProductsReportLines &Lines, const QString &FileName, QString &Error);
