#pragma once

#include "uListaEdicao.h"

class QComboBox;

namespace ortaga {
class ConversoesUnidade;
class Unidades;
} // namespace ortaga

// Units of measure and, per unit, its conversions to other units. Besides the unit list and edit pages the
// screen has the conversion list (tab "Conversão", shown while a unit is current; its buttons answer clicks
// only) and the conversion edit page (F5 saves, Esc cancels, F2 in the destination list opens another unit
// register whose current unit becomes the destination).
class TfrmUnidade : public TfrmListaEdicao {
    Q_OBJECT
public:
    explicit TfrmUnidade(ortaga::Contexto& contexto, QWidget* parent = nullptr);
    ~TfrmUnidade() override;

    QLineEdit* edtCodigo;
    QLineEdit* edtNome;
    QLineEdit* edtDecimais;

    QWidget* tabConversao;
    PainelLista* listaConversao;
    QPushButton* btnAlterarConversao;
    QPushButton* btnNovaConversao;
    QPushButton* btnExcluirConversao;
    QWidget* tabEdConversao;
    QWidget* pnlConversao;
    QComboBox* cbUnidade; // destination
    QPushButton* btnUnidade;
    QComboBox* cbTipo;
    QLineEdit* edtFator;
    QPushButton* btnGravarConversao;
    QPushButton* btnCancelarConversao;
    CamposTela camposConversao;

    void BtnExcluirClick() override;
    void btnImpClick() override;
    void mostrarConversoes();
    void btnNovaConversaoClick();
    void btnAlterarConversaoClick();
    void btnExcluirConversaoClick();
    void btnGravarConversaoClick();
    void btnCancelarConversaoClick();
    void btnUnidadeClick();

protected:
    void PosOnShow() override;

private:
    void carregarDestinos();
    void editarConversao(ortaga::Registro linha, const QVariant& chave);
    void aoMudarUnidade();
    ortaga::Unidades* m_unidades;
    std::unique_ptr<ortaga::ConversoesUnidade> m_conversoes;
    bool m_editandoConversao = false;
    ortaga::Registro m_conversao;
    QVariant m_chaveConversao;
};
