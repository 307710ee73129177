#pragma once

#include "CadastroEmpresas.h"
#include "Sessao.h"
#include "Telas.h"

#include <QWidget>

#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TfrmCadEmpresa;

// Company search ("Empresa"), shown in a tab: an incremental search over the companies and the register for
// a new or the selected one. The opener hands it the company service and the user's rights on the screen.
class TfrmConsEmpresa : public QWidget {
    Q_OBJECT
public:
    TfrmConsEmpresa(const ortaga::Sessao& sessao, std::shared_ptr<ortaga::admin::CadastroEmpresas> servico,
                    const ortaga::Direitos& direitos, QWidget* parent = nullptr);

    QGroupBox* grpLocalizar;
    QLineEdit* edtLocalizar;
    QTableWidget* grid;
    QLabel* lblRegistros;
    QPushButton* btnNovo;
    QPushButton* btnAlterar;

    // After the register saved (the opener refreshes the current company).
    std::function<void()> aoGravar;

    void btnNovoClick();
    void btnAlterarClick();
    void pesquisar();
    void escolherColuna(int coluna);
    int colunaPesquisa() const { return m_coluna; }
    int codigoSelecionado() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void abrirCadastro(ortaga::admin::Empresa empresa);
    const ortaga::Sessao& m_sessao;
    std::shared_ptr<ortaga::admin::CadastroEmpresas> m_servico;
    int m_coluna = 1; // "Nome Fantasia"
};
