#pragma once

#include "ManifestoNFe.h"
#include "Partida.h"
#include "uDefault.h"

#include <functional>
#include <memory>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTableWidget;

namespace ortaga::pos_fiscal {
class TdmNFe;
}

// "Notas de Fornecedor": the NF-e suppliers issued to the company, fetched from the national distribution
// (F3 from the last NSU, F2 by key), confirmed (F4) or declared not recognised (F5), and read into a
// purchase (F6). The commands are shown only to users who may edit the screen.
class TFrmManifesto : public TfrmDefault {
    Q_OBJECT
public:
    explicit TFrmManifesto(ortaga::Contexto& contexto, QWidget* parent = nullptr,
                           const ortaga::forms::Partida& partida = ortaga::forms::Partida::nenhuma());
    ~TFrmManifesto() override;

    QDateEdit* maskInicio;
    QDateEdit* maskFim;
    QPushButton* btnFiltrar;
    QLabel* lblLoc;
    QLineEdit* edtLoc;
    QTabBar* tabs;
    QTableWidget* grid;
    QLineEdit* edtChave;
    QLabel* lblTotal;
    QPushButton* btnChave;
    QPushButton* btnLote;
    QPushButton* btnManifestar;
    QPushButton* btnDesconhecer;
    QPushButton* btnGerar;

    void localiza();
    void tituloClicado(int coluna);
    void btnChaveClick();
    void btnLoteClick();
    void btnManifestarClick();
    void btnDesconhecerClick();
    void btnGerarClick();

    const QList<ortaga::nfe::LinhaManifesto>& linhas() const { return m_linhas; }

    // Makes the NF-e data module the commands talk to the authority through (tests put their own).
    using FabricaDmNFe = std::function<std::unique_ptr<ortaga::pos_fiscal::TdmNFe>(ortaga::Contexto&)>;
    FabricaDmNFe fabricaDmNFe;
    // Asks for the key of F2 (tests answer it); empty: cancelled.
    std::function<QString(QWidget*)> pedirChave;
    // Opens the supplier-XML reader on the stored XML file (tests replace it).
    std::function<void(ortaga::Contexto&, QWidget*, const QString& arquivo)> lerXml;

private:
    void montar();
    void manifeto();
    int linhaAtual() const;
    // The service; with `autoridade` its NF-e component is configured first (raises the refusal).
    ortaga::nfe::ManifestoNFe& servico(bool autoridade = true);

    std::unique_ptr<ortaga::pos_fiscal::TdmNFe> m_dm;
    std::unique_ptr<ortaga::nfe::ManifestoNFe> m_servico;
    QList<ortaga::nfe::LinhaManifesto> m_linhas;
    ortaga::nfe::ColunaManifesto m_coluna = ortaga::nfe::ColunaManifesto::Entrada;
    bool m_descendente = true;
    const ortaga::forms::Partida& m_partida; // what the main window's start-up decided
};
