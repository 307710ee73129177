#pragma once

#include "Partida.h"
#include "XmlCompras.h"
#include "uDefault.h"

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

// "Importar XML": a supplier's NF-e read, checked and staged (F2), its items tied to the shop's products
// ("Vincular", "Cadastrar", "Desvincular", units and prices edited in the grid) and saved as an open
// purchase (F5), which then opens in the purchase entry. A file of several NF-e gives one purchase each:
// after one is saved the next is staged. Esc asks before leaving.
class TFrmXml : public TfrmDefault {
    Q_OBJECT
public:
    explicit TFrmXml(ortaga::Contexto& contexto, QWidget* parent = nullptr,
                     const ortaga::forms::Partida& partida = ortaga::forms::Partida::nenhuma());

    QPushButton* btnImportar; // "F2 | Importar"
    QPushButton* btnGravar;   // "F5  | Salvar"
    QLineEdit* edtChave;
    QLineEdit* edtNota;
    QLineEdit* edtSerie;
    QLineEdit* edtEntrada;
    QLineEdit* edtEmissao;
    QComboBox* cbCfop;
    QLineEdit* edtFornecedor;
    QLineEdit* edtCnpj;
    QLineEdit* edtUf;
    QTabWidget* PageControl1;
    QTableWidget* gridItens;  // the document's items as read
    QTableWidget* gridTotais; // the document's totals
    QPushButton* btnVincular;
    QPushButton* btnCadastrar;
    QPushButton* btnDesvincular;
    QTableWidget* grid; // the linking grid
    QLabel* lblStatus;

    void btnImportarClick();
    // As F2, with `arquivo` in place of the user's choice.
    void importarArquivo(const QString& arquivo);
    void btnGravarClick();
    void btnVincularClick();
    void btnCadastrarClick();
    void btnDesvincularClick();

private:
    // F2: the file read is `arquivo`, or the one the user picks when none.
    void importar(const std::optional<QString>& arquivo);
    void mostrar();
    // Stages the file's document `documento` (from 0), or the next one that is not refused.
    void lerDocumento(int documento);
    void mostrarLinha(int linha);
    void celulaAlterada(int linha, int coluna);

    ortaga::compras::XmlCompras m_xml;
    QList<ortaga::compras::XmlItem> m_itens;
    QString m_arquivo;
    QByteArray m_conteudo; // the file read, which may hold several NF-e
    int m_documento = 0;   // the one staged
    int m_documentos = 0;  // how many the file holds
    QString m_titulo;
    bool m_mostrando = false;
    const ortaga::forms::Partida& m_partida; // what the main window's start-up decided
};
