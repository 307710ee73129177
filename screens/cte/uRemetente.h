#pragma once

#include "CadastrosCTe.h"
#include "uTomador.h"

class QCheckBox;

// The twin registers of the road CT-e parties, per company: "Remetente" (senders) and "Destinatario"
// (recipients). Ctrl+Delete on the list deletes the current party after a question, only with the delete
// right and only when no CT-e names it.
class TfrmParteCTe : public TfrmCadastroEnderecoCTe {
    Q_OBJECT
public:
    QLineEdit* edtCodigo;
    QLineEdit* edtNome;

    void excluirAtual();

protected:
    TfrmParteCTe(ortaga::Contexto& contexto, ortaga::cte_docs::CadastroPartesCTe::Papel papel,
                 QWidget* parent);
};

class TfrmRemetente : public TfrmParteCTe {
    Q_OBJECT
public:
    explicit TfrmRemetente(ortaga::Contexto& contexto, QWidget* parent = nullptr);
    QCheckBox* ckContribuinte;
};

class TfrmDestinatario : public TfrmParteCTe {
    Q_OBJECT
public:
    explicit TfrmDestinatario(ortaga::Contexto& contexto, QWidget* parent = nullptr);
};
