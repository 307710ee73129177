#pragma once

class QTableView;

namespace ortaga::forms {

// Keeps every column of `grade` at least as wide as its title (measured bold, as the ordering column's title
// is drawn) and its widest value shown (as its delegate measures it), whatever widths
// the window gives it (fractions of the list's width, fixed ones): a column is never cut below its text;
// when they all need more than the list's width, the list scrolls sideways. Columns hidden or of width 0,
// and those the header sizes itself (stretched, fitted to contents), are left alone. Contents are measured
// again, once, after each change of the list's rows.
void manterColunasLegiveis(QTableView* grade);
// Measures the kept columns of `grade` again at once (a list that has just been filled), instead of after
// the pending events; nothing for a grid not kept.
void medirColunasAgora(QTableView* grade);

} // namespace ortaga::forms
