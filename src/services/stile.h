#pragma once
// The style's own sizes (check marks, option dots, button pictures) follow the
// factor the screen's texts are drawn at, so that a larger caption does not
// stand beside a tiny box. Menus keep the desktop's size.
// Once at start, before the first screen.
void InstallaStile();
void ImpostaScalaStile(double fattore);
double ScalaStile();
