#include "uPDV.h"

#include "Modal.h"
#include "uRelatriosGerenciais.h"

// The restaurant's reports from the tables tab, where the waiter prints the table's conference (the bill
// the customer checks before paying), whatever the company's state.
void TFrmPDV::btnRelatoriosGerenciaisClick() {
    TfrmRelatriosGerenciais relatorios(m_contexto, this);
    ortaga::forms::executarModal(relatorios);
}
