import { useMemo, useState } from "react";
import { Button, Col, Container, Form, Row } from "react-bootstrap";
import { useNavigate } from "react-router";
import { ConfirmDialog, type Question } from "../widgets/ConfirmDialog";
import { EmptyStoreBox } from "../widgets/EmptyStoreBox";
import { useUndoNotices } from "../widgets/UndoNotices";
import { PATHS } from "../lib/paths";
import { useOpenInvoice } from "../openInvoice/openInvoice";
import { nameMatches, nameQuery } from "../lib/finding";
import { ExportButton } from "../sheets/ExportButton";
import { ImportWizard } from "../sheets/ImportWizard";
import { addCustomer, deleteCustomer, readCustomer, updateCustomer } from "../store/customers";
import { liveSummaries } from "../store/db";
import { useLiveList } from "../store/liveList";
import type { CustomerRecord, CustomerSummary } from "../store/records";
import { dateTimeText, storedText } from "../lib/values";
import { EntryDialog } from "../entries/EntryDialog";
import { CustomerForm } from "./CustomerForm";
import { CustomerInvoiceList } from "./CustomerInvoiceList";
import { CustomerSearch } from "./CustomerSearch";
import { CustomerTable } from "./CustomerTable";
import { customersTable } from "./customerExport";
import {
  balancesChanged,
  customerFormOf,
  editedFields,
  emptyCustomerForm,
  newCustomer,
  withDetail,
  withSide,
  type FormMode,
} from "./customerForm";
import { deleteQuestion } from "./deleteQuestion";
import { searchByPhone, searchNumberOf } from "./phoneSearch";

/** A search result, kept only while the live list it was taken from is current. */
interface SearchResult {
  of: CustomerSummary[];
  found: CustomerSummary[];
}

export function CustomersPage() {
  // Each customer's summary: its record without the invoices, which are read
  // only for the one customer that needs them.
  const customers = useLiveList(liveSummaries);
  const { setCustomer } = useOpenInvoice();
  const navigate = useNavigate();

  const [searchNumber, setSearchNumber] = useState<number | "">("");
  const [search, setSearch] = useState<SearchResult>();
  const [formMode, setFormMode] = useState<FormMode | "">("");
  const [form, setForm] = useState(emptyCustomerForm);
  const [editedKey, setEditedKey] = useState(0);
  // the balances as the edit found them, and why they are changed
  const [editedFrom, setEditedFrom] = useState(emptyCustomerForm);
  const [reason, setReason] = useState("");
  const [formOpen, setFormOpen] = useState(false);
  const [listOpen, setListOpen] = useState(false);
  const [listed, setListed] = useState<CustomerRecord>();
  const [entryFor, setEntryFor] = useState<CustomerSummary>();
  const [name, setName] = useState("");
  const [importOpen, setImportOpen] = useState(false);
  const { offerPutBack, notices } = useUndoNotices();
  const [deleting, setDeleting] = useState<{ customer: CustomerSummary; question: Question }>();

  // Any write to the store gives a new live list, which ends the search by
  // phone; the name typed goes on narrowing the list, whatever it is.
  const shown = useMemo(() => {
    const searched = search && search.of === customers ? search.found : (customers ?? []);
    const query = nameQuery(name);
    return query.name ? searched.filter((c) => nameMatches(c.customerDetails, query)) : searched;
  }, [search, customers, name]);

  // What the register shows; the whole store when nothing narrows it, read
  // to its end first (the list may still hold only its first records).
  async function exportTable() {
    const narrowed = (search && search.of === customers) || nameQuery(name).name !== "";
    return customersTable(narrowed ? shown : await liveSummaries.complete());
  }

  function openAdd() {
    setFormMode("Add");
    setForm(emptyCustomerForm());
    setFormOpen(true);
  }

  function openEdit(customer: CustomerSummary) {
    setFormMode("Edit");
    setEditedKey(customer.id);
    setForm(customerFormOf(customer));
    setEditedFrom(customerFormOf(customer));
    setReason("");
    setFormOpen(true);
  }

  const reasonAsked = formMode === "Edit" && balancesChanged(editedFrom, form);

  async function submitForm() {
    setFormOpen(false);
    // The store refuses a phone number that another customer already has.
    if (formMode === "Add") {
      const added = await addCustomer(newCustomer(form, dateTimeText()));
      if (!added.ok) alert("Not able to add new customer may be contact number already exists");
    } else if (formMode === "Edit") {
      const edited = await updateCustomer(
        editedKey,
        editedFields(form),
        reasonAsked ? reason.trim() : undefined,
      );
      if (!edited.ok) alert("Not able to edit new customer may be contact number already exists");
      setEditedKey(0);
    }
    setForm(emptyCustomerForm());
  }

  // A customer at zero with no invoices is deleted at once, and the notice
  // offers to put it back; one with open accounts or invoices is asked about
  // first, naming what is owed.
  async function askRemove(customer: CustomerSummary) {
    const record = await readCustomer(customer.id);
    const text = record && deleteQuestion(record);
    if (!text) return remove(customer);
    const who = storedText(customer.customerDetails?.name).trim() || "this customer";
    setDeleting({ customer, question: { title: `Delete ${who}?`, text, action: "Delete" } });
  }

  async function remove(customer: CustomerSummary) {
    const deleted = await deleteCustomer(customer.id);
    offerPutBack(storedText(customer.customerDetails?.name) || "The customer", deleted);
  }

  // The search runs over the whole store, so it waits for the list to have
  // been read in full.
  async function searchPhone() {
    const all = await liveSummaries.complete();
    setSearch({ of: all, found: searchByPhone(all, searchNumber || 0) });
  }

  async function makeInvoice(row: CustomerSummary) {
    const customer = await readCustomer(row.id);
    if (!customer) return;
    const { id, customerDetails, cash, fine, invoices, date } = customer;
    setCustomer({ id, customerDetails, cash, fine, invoices, date });
    navigate(PATHS.invoice);
  }

  async function showInvoices(row: CustomerSummary) {
    // A copy as it is now: an invoice saved later shows at the next "Show".
    setListed((await readCustomer(row.id)) ?? row);
    setListOpen(true);
  }

  return (
    <Container fluid="xl" className="px-0">
      <Row className="mt-3 g-0">
        <Col>
          <Button variant="primary" onClick={openAdd}>
            Add New Customer
          </Button>
          <Button variant="outline-primary" className="ms-2" onClick={() => setImportOpen(true)}>
            Import
          </Button>
          <ExportButton className="d-inline-block ms-2" table={exportTable} />
        </Col>
        <Col xs="auto" className="me-2">
          <Form.Control
            type="search"
            placeholder="Search by name"
            aria-label="Search by name"
            style={{ width: "11rem" }}
            value={name}
            onChange={(event) => setName(event.target.value)}
          />
        </Col>
        <Col className="me-2">
          <CustomerSearch
            searchNumber={searchNumber}
            onType={(text) => setSearchNumber(searchNumberOf(text))}
            onSearch={searchPhone}
            onClear={() => {
              setSearchNumber("");
              setSearch(undefined);
            }}
          />
        </Col>
      </Row>
      {customers && customers.length > 0 ? (
        <CustomerTable
          customers={shown}
          onMakeInvoice={makeInvoice}
          onShow={showInvoices}
          onNewEntry={setEntryFor}
          onEdit={openEdit}
          onDelete={askRemove}
        />
      ) : (
        <EmptyStoreBox message="No customer in records, please add customers" className="mt-5" />
      )}
      <CustomerForm
        show={formOpen}
        onHide={() => setFormOpen(false)}
        mode={formMode}
        values={form}
        onDetail={(field, text) => setForm((f) => withDetail(f, field, text))}
        onSide={(account, side, text) => setForm((f) => withSide(f, account, side, text))}
        onSubmit={submitForm}
        reason={reasonAsked ? reason : undefined}
        onReason={setReason}
      />
      <CustomerInvoiceList show={listOpen} onClose={() => setListOpen(false)} customer={listed} />
      <ConfirmDialog
        question={deleting?.question}
        onAnswer={(ahead) => {
          if (ahead && deleting) void remove(deleting.customer);
          setDeleting(undefined);
        }}
      />
      <ImportWizard kind="customers" show={importOpen} onClose={() => setImportOpen(false)} />
      <EntryDialog
        show={entryFor !== undefined}
        onClose={() => setEntryFor(undefined)}
        customer={entryFor && customers?.find((c) => c.id === entryFor.id)}
      />
      {notices}
    </Container>
  );
}
