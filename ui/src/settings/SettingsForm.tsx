import { useState, type ChangeEvent, type FormEvent } from "react";
import { Button, Form } from "react-bootstrap";
import {
  LAYOUT_LABEL,
  PREFIX_FIELDS,
  prefixesProblem,
  PRINT_LAYOUTS,
  SHOP_TEXT_FIELDS,
  writeShopSettings,
  type PrefixField,
  type PrintLayout,
  type ShopSettings,
  type ShopTextField,
} from "../store/settings";

/** Texts of several lines: the address and the footer. */
const MULTILINE: ShopTextField[] = ["address", "footer"];

/** The settings as fields, every one optional, saved all at once. */
export function SettingsForm({ saved }: { saved: ShopSettings }) {
  const [settings, setSettings] = useState(saved);
  const [status, setStatus] = useState<"editing" | "saving" | "saved">("editing");
  const prefixProblem = prefixesProblem(settings);

  function change(changes: Partial<ShopSettings>) {
    setSettings({ ...settings, ...changes });
    setStatus("editing");
  }

  async function save(event: FormEvent<HTMLFormElement>) {
    event.preventDefault();
    if (prefixProblem) return;
    setStatus("saving");
    const written = await writeShopSettings(settings);
    if (written.ok) setStatus("saved");
    else {
      setStatus("editing");
      alert(`The settings could not be saved: ${written.reason}.`);
    }
  }

  return (
    <Form onSubmit={save}>
      {Object.entries(SHOP_TEXT_FIELDS).map(([name, { label, longest }]) => {
        const key = name as ShopTextField;
        const multiline = MULTILINE.includes(key);
        const field = {
          maxLength: longest,
          value: settings[key],
          onChange: (event: ChangeEvent<HTMLInputElement | HTMLTextAreaElement>) =>
            change({ [key]: event.target.value }),
        };
        return (
          <Form.Group key={key} className="mb-2" controlId={`shop-${key}`}>
            <Form.Label className="mb-0">{label}</Form.Label>
            {multiline ? (
              <Form.Control as="textarea" rows={2} {...field} />
            ) : (
              <Form.Control {...field} />
            )}
          </Form.Group>
        );
      })}
      <Form.Group className="mb-3" controlId="shop-layout">
        <Form.Label className="mb-0">{LAYOUT_LABEL}</Form.Label>
        <Form.Select
          value={settings.layout}
          onChange={(event) => change({ layout: event.target.value as PrintLayout })}
        >
          {Object.entries(PRINT_LAYOUTS).map(([value, name]) => (
            <option key={value} value={value}>
              {name}
            </option>
          ))}
        </Form.Select>
      </Form.Group>
      <div className="d-flex gap-3">
        {Object.entries(PREFIX_FIELDS).map(([name, label]) => (
          <Form.Group key={name} className="mb-2" controlId={`shop-${name}`}>
            <Form.Label className="mb-0">{label}</Form.Label>
            <Form.Control
              value={settings[name as PrefixField]}
              isInvalid={prefixProblem !== undefined}
              onChange={(event) => change({ [name]: event.target.value })}
            />
          </Form.Group>
        ))}
      </div>
      {prefixProblem && (
        <p role="alert" className="text-danger small">
          {prefixProblem}
        </p>
      )}
      <Button
        type="submit"
        variant="primary"
        disabled={status === "saving" || prefixProblem !== undefined}
      >
        Save
      </Button>
      {status === "saved" && (
        <span role="status" className="text-success ms-3">
          The settings are saved.
        </span>
      )}
    </Form>
  );
}
