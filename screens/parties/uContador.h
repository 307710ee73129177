#pragma once

#include "Contadores.h"
#include "uDefault.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

// "Contador": the company's accountants. The list (F2 new, F3 change, F4 print, F6 search) and the edit
// page (F5 saves after its checks, Esc goes back).
class TfrmContador : public TfrmDefault {
    Q_OBJECT
public:
    explicit TfrmContador(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QStackedWidget* paginas;
    QGroupBox* grpLocalizar;
    QLineEdit* edtLoc;
    QTableWidget* grdLista;
    QLabel* lblRegistros;
    QPushButton* btnNovo;
    QPushButton* btnAlterar;
    QPushButton* btnImprimir;
    QLineEdit* edtCodigo;
    QLineEdit* edtNome;
    QLineEdit* edtDocumento;
    QLineEdit* edtCep;
    QLineEdit* edtEndereco;
    QLineEdit* edtNumero;
    QLineEdit* edtBairro;
    QComboBox* cbCidade;
    QComboBox* cbUF;
    QLineEdit* edtCrc;
    QLineEdit* edtEmail;
    QLineEdit* edtFone;
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;

    int idx = 1;
    bool decrescente = false;
    const QList<ortaga::pessoas::Contador>& linhas() const { return m_linhas; }
    void localiza();
    void tituloClicado(int coluna);
    void novo();
    void alterar();
    bool salvar();
    void cancelar();
    void imprimir();

protected:
    void PosOnShow() override;
    void reject() override;

private:
    void editar(const ortaga::pessoas::Contador& c);
    ortaga::pessoas::Contadores& m_servico;
    QList<ortaga::pessoas::Contador> m_linhas;
    std::optional<ortaga::pessoas::Contador> m_editando;
};
